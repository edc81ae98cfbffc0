#pragma once

#include "platform/graphs/Status.h"
#include "platform/graphs/Task.h"

namespace platform::graphs {

// A task that does something and ends, at once or later, with success or
// failure. The graph executes it (OnExecute), updates it every frame while it
// runs (OnUpdate) and stops it when the graph moves on before it has ended
// (OnStop). An action ends itself with EndAction, from its own hooks or from
// a callback; an end request for an action that is not running is ignored.
class ActionTask : public Task {
 public:
  [[nodiscard]] Status GetStatus() const { return status_; }
  [[nodiscard]] bool IsRunning() const { return status_ == Status::Running; }

  void EndAction(bool success = true);

  // For the graph: starts a resting action, updates a running one; the status after the call.
  Status Execute();
  // For the graph: a running action is stopped (OnStop); every action rests again.
  void Reset();

 protected:
  // Starts the action. Ends with success unless a task says otherwise.
  virtual void OnExecute() { EndAction(true); }
  virtual void OnUpdate() {}
  // The graph stopped the action while it was running.
  virtual void OnStop() {}

 private:
  Status status_ = Status::Resting;

  static const Registered registration_;
};

}  // namespace platform::graphs
