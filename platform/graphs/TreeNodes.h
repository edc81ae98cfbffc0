#pragma once

#include <string>
#include <vector>

#include "platform/graphs/ActionTask.h"
#include "platform/graphs/ConditionTask.h"
#include "platform/graphs/Status.h"

namespace platform::graphs {

class Graph;

// A node of a behaviour tree. Tick runs it for one frame and returns where
// it stands; a node that has ended keeps its result until it is reset.
// Decorators run their child again from the next frame, so no loop spins
// inside one frame.
class TreeNode {
 public:
  virtual ~TreeNode() = default;
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  [[nodiscard]] const std::string& Id() const { return id_; }
  [[nodiscard]] Status GetStatus() const { return status_; }
  [[nodiscard]] const std::vector<TreeNode*>& Children() const { return children_; }
  void AddChild(TreeNode& child) { children_.push_back(&child); }

  Status Tick(Graph& graph);
  // Back to resting, this node and every node under it; running actions stop.
  void Reset(Graph& graph);

 protected:
  explicit TreeNode(std::string id) : id_(std::move(id)) {}

  virtual Status OnTick(Graph& graph) = 0;
  virtual void OnReset(Graph& graph) { (void)graph; }

 private:
  std::string id_;
  std::vector<TreeNode*> children_;
  Status status_ = Status::Resting;
};

// Runs its children in order; fails with the first that fails.
class SequenceNode final : public TreeNode {
 public:
  explicit SequenceNode(std::string id) : TreeNode(std::move(id)) {}

 protected:
  Status OnTick(Graph& graph) override;
  void OnReset(Graph& graph) override;

 private:
  std::size_t current_ = 0;
};

// Runs its children in order; succeeds with the first that succeeds.
class SelectorNode final : public TreeNode {
 public:
  explicit SelectorNode(std::string id) : TreeNode(std::move(id)) {}

 protected:
  Status OnTick(Graph& graph) override;
  void OnReset(Graph& graph) override;

 private:
  std::size_t current_ = 0;
};

// Runs every child each frame. With the policy All it fails as soon as one
// child fails and succeeds when all have succeeded; with Any it succeeds as
// soon as one succeeds and fails when all have failed. The children still
// running when it ends are stopped.
class ParallelNode final : public TreeNode {
 public:
  enum class Policy { All, Any };

  ParallelNode(std::string id, Policy policy) : TreeNode(std::move(id)), policy_(policy) {}

 protected:
  Status OnTick(Graph& graph) override;

 private:
  Policy policy_;
};

// Runs its child `times` times (0: for ever), whatever each run ends with,
// and ends with the last run's result.
class RepeatNode final : public TreeNode {
 public:
  RepeatNode(std::string id, int times) : TreeNode(std::move(id)), times_(times) {}

 protected:
  Status OnTick(Graph& graph) override;
  void OnReset(Graph& graph) override;

 private:
  int times_;
  int runs_ = 0;
};

// Runs its child until it succeeds; with `maxTries` above 0 it fails after that many failures.
class UntilSuccessNode final : public TreeNode {
 public:
  UntilSuccessNode(std::string id, int maxTries) : TreeNode(std::move(id)), maxTries_(maxTries) {}

 protected:
  Status OnTick(Graph& graph) override;
  void OnReset(Graph& graph) override;

 private:
  int maxTries_;
  int failures_ = 0;
};

// Runs one action task: running while the action runs, then its result.
class ActionNode final : public TreeNode {
 public:
  ActionNode(std::string id, ActionTask& action) : TreeNode(std::move(id)), action_(&action) {}

 protected:
  Status OnTick(Graph& graph) override;
  void OnReset(Graph& graph) override;

 private:
  ActionTask* action_;
};

// Checks one condition task: success when it holds, failure otherwise.
class ConditionNode final : public TreeNode {
 public:
  ConditionNode(std::string id, ConditionTask& condition) : TreeNode(std::move(id)), condition_(&condition) {}

  [[nodiscard]] ConditionTask& Condition() const { return *condition_; }

 protected:
  Status OnTick(Graph& graph) override;

 private:
  ConditionTask* condition_;
};

}  // namespace platform::graphs
