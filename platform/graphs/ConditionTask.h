#pragma once

#include <cstdint>
#include <optional>

#include "platform/graphs/Task.h"

namespace platform::graphs {

// A task the graph asks for true or false. Besides its plain check, a
// condition can give the graph a one-shot result (YieldReturn), typically
// from an event callback: the result is held for the condition's next check
// and for at most one frame, is inverted when the condition is set to invert,
// and is dropped when the condition is not enabled at that moment. The graph
// enables a condition while it may check it (the transitions of the current
// state, every condition of a running tree).
class ConditionTask : public Task {
 public:
  // Authored: the condition reports the opposite of what it finds.
  bool invert = false;

  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  void YieldReturn(bool value);

  // For the graph: a held one-shot result if there is one, else the plain check.
  bool Check();
  void Enable() { enabled_ = true; }
  void Disable();

 protected:
  virtual bool OnCheck() { return true; }

 private:
  std::optional<bool> held_;
  std::int64_t heldAt_ = 0;
  bool enabled_ = false;

  static const Registered registration_;
};

}  // namespace platform::graphs
