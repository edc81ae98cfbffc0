#pragma once

#include <memory>
#include <vector>

#include "platform/graphs/Graph.h"
#include "platform/graphs/TreeNodes.h"

namespace platform::graphs {

// A behaviour tree: its root is ticked once at the start and then every
// frame. When the root ends, a repeating tree starts it again in the next
// frame; any other tree finishes with the root's result. Every condition of
// the tree is enabled while the tree runs, so a one-shot result given between
// two checks is not lost.
class BehaviourTree final : public Graph {
 public:
  using Graph::Graph;

  [[nodiscard]] GraphKind Kind() const override { return GraphKind::BehaviourTree; }

  // The tree owns its nodes; the first node added is the root unless SetRoot says otherwise.
  template <class N, class... Args>
  N& AddNode(Args&&... args) {
    auto node = std::make_unique<N>(std::forward<Args>(args)...);
    N& added = *node;
    if constexpr (std::is_same_v<N, ConditionNode>) conditions_.push_back(&added.Condition());
    if (root_ == nullptr) root_ = &added;
    nodes_.push_back(std::move(node));
    return added;
  }
  void SetRoot(TreeNode& root) { root_ = &root; }
  void SetRepeat(bool repeat) { repeat_ = repeat; }

  [[nodiscard]] TreeNode* Root() const { return root_; }
  [[nodiscard]] bool Repeats() const { return repeat_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  void TickRoot();

  std::vector<std::unique_ptr<TreeNode>> nodes_;
  std::vector<ConditionTask*> conditions_;
  TreeNode* root_ = nullptr;
  bool repeat_ = true;
};

}  // namespace platform::graphs
