/*
 * Runs a behaviour tree by recursion: Tick goes from parent to child and statuses come back up.
 * TreeNode::Tick keeps an ended result, so OnTick is not called again until Reset, which clears
 * the children before the node itself. Sequence, selector, repeat and until-success nodes keep
 * their progress between frames in counters that OnReset zeroes.
 */
#include "platform/graphs/TreeNodes.h"

#include "platform/graphs/Graph.h"

namespace platform::graphs {

Status TreeNode::Tick(Graph& graph) {
  if (HasEnded(status_)) return status_;
  status_ = OnTick(graph);
  return status_;
}

void TreeNode::Reset(Graph& graph) {
  for (TreeNode* child : children_) child->Reset(graph);
  OnReset(graph);
  status_ = Status::Resting;
}

Status SequenceNode::OnTick(Graph& graph) {
  // Passes several succeeding children in one frame; a running child is resumed at the same index
  // next frame. No children means success.
  while (current_ < Children().size()) {
    const Status status = Children()[current_]->Tick(graph);
    if (status != Status::Success) return status;
    ++current_;
  }
  return Status::Success;
}

void SequenceNode::OnReset(Graph& graph) {
  (void)graph;
  current_ = 0;
}

Status SelectorNode::OnTick(Graph& graph) {
  // Mirrors the sequence by passing failures, so no children means failure.
  while (current_ < Children().size()) {
    const Status status = Children()[current_]->Tick(graph);
    if (status != Status::Failure) return status;
    ++current_;
  }
  return Status::Failure;
}

void SelectorNode::OnReset(Graph& graph) {
  (void)graph;
  current_ = 0;
}

Status ParallelNode::OnTick(Graph& graph) {
  const Status decisive = policy_ == Policy::All ? Status::Failure : Status::Success;
  bool running = false;
  bool decided = false;
  for (TreeNode* child : Children()) {
    const Status status = child->Tick(graph);
    if (!graph.IsRunning()) return Status::Failure;
    running = running || status == Status::Running;
    decided = decided || status == decisive;
  }
  // A decisive result wins over running children: under All, success, failure, running resets the
  // third child and returns Failure.
  if (decided) {
    for (TreeNode* child : Children()) {
      if (child->GetStatus() == Status::Running) child->Reset(graph);
    }
    return decisive;
  }
  if (running) return Status::Running;
  // No child is running and none was decisive, so all ended the other way. With no children, All
  // succeeds and Any fails.
  return policy_ == Policy::All ? Status::Success : Status::Failure;
}

Status RepeatNode::OnTick(Graph& graph) {
  TreeNode& child = *Children().front();
  const Status status = child.Tick(graph);
  if (!HasEnded(status)) return status;
  ++runs_;
  // With times_ at 3, runs 1 and 2 reset the child and return Running; run 3 returns its own
  // result. The node needs a child, since front() is read unchecked.
  if (times_ > 0 && runs_ >= times_) return status;
  child.Reset(graph);
  return Status::Running;
}

void RepeatNode::OnReset(Graph& graph) {
  (void)graph;
  runs_ = 0;
}

Status UntilSuccessNode::OnTick(Graph& graph) {
  TreeNode& child = *Children().front();
  const Status status = child.Tick(graph);
  if (status != Status::Failure) return status;
  ++failures_;
  // With maxTries_ at 2, the first failure resets the child and the second is final; at 0 the
  // tries are unlimited.
  if (maxTries_ > 0 && failures_ >= maxTries_) return Status::Failure;
  child.Reset(graph);
  return Status::Running;
}

void UntilSuccessNode::OnReset(Graph& graph) {
  (void)graph;
  failures_ = 0;
}

Status ActionNode::OnTick(Graph& graph) {
  Status status = Status::Failure;
  // When Guard reports false the node fails, whatever the action had returned.
  if (!graph.Guard(*action_, [&] { status = action_->Execute(); })) return Status::Failure;
  return status;
}

void ActionNode::OnReset(Graph& graph) {
  graph.Guard(*action_, [this] { action_->Reset(); });
}

Status ConditionNode::OnTick(Graph& graph) {
  bool holds = false;
  if (!graph.Guard(*condition_, [&] { holds = condition_->Check(); })) return Status::Failure;
  return holds ? Status::Success : Status::Failure;
}

}  // namespace platform::graphs
