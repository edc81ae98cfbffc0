/*
 * Runs a state's actions one after another or side by side and keeps the combined status until
 * Reset. Update picks the mode, and every call into an action goes through Graph::Guard, so a
 * throwing action ends the list with failure.
 */
#include "platform/graphs/ActionList.h"

#include "platform/graphs/Graph.h"

namespace platform::graphs {

Status ActionList::Update(Graph& graph) {
  if (HasEnded(status_)) return status_;
  status_ = mode_ == Mode::Sequence ? UpdateSequence(graph) : UpdateParallel(graph);
  return status_;
}

Status ActionList::UpdateSequence(Graph& graph) {
  while (current_ < actions_.size()) {
    ActionTask& action = *actions_[current_];
    Status status = Status::Failure;
    if (!graph.Guard(action, [&] { status = action.Execute(); })) return Status::Failure;
    // current_ stays put, so the next update resumes this action.
    if (status == Status::Running) return Status::Running;
    if (status == Status::Failure) return Status::Failure;
    ++current_;
  }
  return Status::Success;
}

Status ActionList::UpdateParallel(Graph& graph) {
  bool running = false;
  bool failed = false;
  for (ActionTask* action : actions_) {
    // Ended actions are not executed again, but their status still counts towards the result.
    Status status = action->GetStatus();
    if (!HasEnded(status)) {
      if (!graph.Guard(*action, [&] { status = action->Execute(); })) return Status::Failure;
    }
    running = running || status == Status::Running;
    failed = failed || status == Status::Failure;
  }
  if (running) return Status::Running;
  return failed ? Status::Failure : Status::Success;
}

void ActionList::Reset(Graph& graph) {
  for (ActionTask* action : actions_) graph.Guard(*action, [action] { action->Reset(); });
  current_ = 0;
  status_ = Status::Resting;
}

}  // namespace platform::graphs
