#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Graph.h"
#include "platform/graphs/GraphObjectVariable.h"
#include "platform/graphs/GraphRef.h"

namespace platform::graphs {

class Graphs;

// The behaviour that runs one graph file for its scene object (the graph's
// agent). The graph is built when the object is created, so a refused file is
// reported at once and never runs. With `startOnEnable` the graph starts
// whenever the owner is enabled; otherwise something else starts it. It stops
// when the owner is disabled or destroyed; destroying the owner destroys the
// graph's tasks, and with them whatever they subscribed to.
class GraphOwner : public Behaviour {
 public:
  GraphRef graph;
  bool startOnEnable = true;
  std::vector<GraphObjectVariable> objectVariables;

  // The built graph; none before the object is created or when its file was refused.
  [[nodiscard]] Graph* GetGraph() const { return built_.get(); }
  [[nodiscard]] bool IsRunning() const { return built_ != nullptr && built_->IsRunning(); }

  // Starts the graph unless it runs already or could not be built.
  void StartBehaviour();
  void StopBehaviour(bool success = true);

 protected:
  GraphOwner() = default;

  [[nodiscard]] virtual GraphKind Kind() const = 0;

  void OnCreated() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  bool Build();
  // The graph module of this owner's own engine.
  [[nodiscard]] Graphs& GraphModule() const;

  std::unique_ptr<Graph> built_;
  bool refused_ = false;
  Subscription running_;
  Subscription finished_;

  static const Registered registration_;
};

// Runs a state-machine file.
class StateMachineOwner final : public GraphOwner {
 protected:
  [[nodiscard]] GraphKind Kind() const override { return GraphKind::StateMachine; }

 private:
  static const Registered registration_;
};

// Runs a behaviour-tree file.
class BehaviourTreeOwner final : public GraphOwner {
 protected:
  [[nodiscard]] GraphKind Kind() const override { return GraphKind::BehaviourTree; }

 private:
  static const Registered registration_;
};

}  // namespace platform::graphs
