/*
 * Drives a tree from its root, with conditions enabled before the first tick and disabled after
 * the last reset.
 */
#include "platform/graphs/BehaviourTree.h"

#include <stdexcept>

namespace platform::graphs {

void BehaviourTree::OnStart() {
  if (root_ == nullptr) throw std::logic_error("A behaviour tree needs a root node: " + File());
  for (ConditionTask* condition : conditions_) condition->Enable();
  root_->Reset(*this);
  TickRoot();
}

void BehaviourTree::OnUpdate() {
  if (HasEnded(root_->GetStatus())) root_->Reset(*this);
  // Asked after the reset, since a graph stopped during it must not tick.
  if (IsRunning()) TickRoot();
}

void BehaviourTree::OnStop() {
  root_->Reset(*this);
  for (ConditionTask* condition : conditions_) condition->Disable();
}

void BehaviourTree::TickRoot() {
  const Status status = root_->Tick(*this);
  if (IsRunning() && HasEnded(status) && !repeat_) Finish(status == Status::Success);
}

}  // namespace platform::graphs
