/*
 * Moves an action from resting to running to ended, each hook being called from one of these
 * states.
 */
#include "platform/graphs/ActionTask.h"

namespace platform::graphs {

const Registered ActionTask::registration_ = Reflect<ActionTask>("ActionTask").Base<Task>().Register();

void ActionTask::EndAction(bool success) {
  if (status_ != Status::Running) return;
  status_ = success ? Status::Success : Status::Failure;
}

Status ActionTask::Execute() {
  if (status_ == Status::Resting) {
    // Set before OnExecute, or an EndAction made inside it would be ignored.
    status_ = Status::Running;
    OnExecute();
  } else if (status_ == Status::Running) {
    OnUpdate();
  }
  return status_;
}

void ActionTask::Reset() {
  const bool wasRunning = status_ == Status::Running;
  status_ = Status::Resting;
  if (wasRunning) OnStop();
}

}  // namespace platform::graphs
