#pragma once

#include <string>
#include <vector>

#include "platform/graphs/ActionTask.h"
#include "platform/graphs/ConditionTask.h"
#include "platform/graphs/Graph.h"
#include "platform/graphs/Parameter.h"

namespace platform::graphs::testing {

// What the test tasks did, in order: "<name>:execute", "<name>:update", "<name>:stop".
std::vector<std::string>& Journal();

// An action that writes what happens to it to the journal. `outcome`:
// "success" or "failure" end it at once, "running" leaves it running until
// something calls EndAction, "frames" ends it with success after `frames` updates.
class JournalAction final : public ActionTask {
 public:
  std::string name;
  std::string outcome = "success";
  int frames = 0;

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  int updates_ = 0;

  static const Registered registration_;
};

// Writes the current value of its parameter to the journal as "value:<n>".
class ValueAction final : public ActionTask {
 public:
  Parameter<int> value;

 protected:
  void OnExecute() override;

 private:
  static const Registered registration_;
};

// Holds while its bool parameter does.
class FlagCondition final : public ConditionTask {
 public:
  std::string name;
  Parameter<bool> flag;

 protected:
  bool OnCheck() override { return flag.Value(); }

 private:
  static const Registered registration_;
};

// Throws `message` when executed.
class ThrowingAction final : public ActionTask {
 public:
  std::string message = "broken";

 protected:
  void OnExecute() override;

 private:
  static const Registered registration_;
};

// Refuses to initialise.
class RefusingAction final : public ActionTask {
 protected:
  std::optional<std::string> OnInit() override { return "not ready"; }

 private:
  static const Registered registration_;
};

// Counts its initialisations and stops.
class CountingAction final : public ActionTask {
 public:
  static int initialisations;
  static int destroyed;
  ~CountingAction() override { ++destroyed; }

 protected:
  std::optional<std::string> OnInit() override {
    ++initialisations;
    return std::nullopt;
  }

 private:
  static const Registered registration_;
};

// The graph's task of class T with the given `name` field (or the first T when the name is empty).
template <class T>
T* FindTask(Graph& graph, const std::string& name = "") {
  for (const auto& task : graph.Tasks()) {
    auto* found = dynamic_cast<T*>(task.get());
    if (found == nullptr) continue;
    if constexpr (requires { found->name; }) {
      if (!name.empty() && found->name != name) continue;
    }
    return found;
  }
  return nullptr;
}

}  // namespace platform::graphs::testing
