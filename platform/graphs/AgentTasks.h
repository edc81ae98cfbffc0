#pragma once

#include <optional>
#include <string>

#include "platform/assets/AuthoredFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphs/ActionTask.h"
#include "platform/graphs/ConditionTask.h"

namespace platform::graphs {

namespace detail {
// Why a task that needs a T on its agent cannot run, or none.
template <class T>
std::optional<std::string> RequireAgent(const Task& task, T*& found) {
  GameObject* agent = task.Agent();
  found = agent != nullptr ? agent->GetBehaviour<T>() : nullptr;
  if (found != nullptr) return std::nullopt;
  return task.Label() + " needs a " + TypeNameOf(TypeOf<T>()) + " on its agent" +
         (agent != nullptr ? " \"" + agent->Name() + "\"" : std::string(", and the graph has no agent"));
}

// Registers one typed form the first time it is used, so that classes deriving
// from it can name it as their registered base.
template <class Self, class Base>
bool RegisterAgentTaskClass(const char* family) {
  if (TypeRegistry::Instance().Find<Self>() != nullptr) return true;
  (void)Reflect<Self>(std::string(family) + "<" + TypeNameOf(TypeOf<typename Self::AgentType>()) + ">")
      .template Base<Base>()
      .Register();
  return true;
}
}  // namespace detail

// An action bound to a behaviour of type T on the graph's agent: its
// initialisation finds that behaviour and refuses to start without one.
template <class T>
class AgentActionTask : public ActionTask {
 public:
  using AgentType = T;

  AgentActionTask() { (void)kRegistered; }
  [[nodiscard]] T* AgentBehaviour() const { return agent_.Get(); }

 protected:
  std::optional<std::string> OnInit() override {
    T* found = nullptr;
    auto error = detail::RequireAgent(*this, found);
    agent_ = found;
    return error;
  }

 private:
  static inline const bool kRegistered =
      detail::RegisterAgentTaskClass<AgentActionTask<T>, ActionTask>("AgentActionTask");

  ObjRef<T> agent_;
};

// A condition bound to a behaviour of type T on the graph's agent.
template <class T>
class AgentConditionTask : public ConditionTask {
 public:
  using AgentType = T;

  AgentConditionTask() { (void)kRegistered; }
  [[nodiscard]] T* AgentBehaviour() const { return agent_.Get(); }

 protected:
  std::optional<std::string> OnInit() override {
    T* found = nullptr;
    auto error = detail::RequireAgent(*this, found);
    agent_ = found;
    return error;
  }

 private:
  static inline const bool kRegistered =
      detail::RegisterAgentTaskClass<AgentConditionTask<T>, ConditionTask>("AgentConditionTask");

  ObjRef<T> agent_;
};

}  // namespace platform::graphs
