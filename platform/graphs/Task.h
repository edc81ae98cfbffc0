#pragma once

#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace platform {
class GameObject;
}

namespace platform::graphs {

class Graph;
class Blackboard;

// Base of every task a graph runs. Graph files name a task by the name its
// class registered under and give its authored fields; the graph owns it.
// Initialisation runs once, when the graph first starts.
class Task : public Object {
 public:
  ~Task() override = default;

  // The name a graph editor lists the task under; the registered class name unless a task says otherwise.
  [[nodiscard]] virtual std::string Name() const;
  // The editor's folder of the task ("Brevix/Scenes"); empty for none.
  [[nodiscard]] virtual std::string Category() const { return {}; }
  // The text a graph editor shows on the node; the name unless a task says more.
  [[nodiscard]] virtual std::string Label() const { return Name(); }
  // Where the task sits in its graph file, for messages: state "Load".actions[0] (LoadTask).
  [[nodiscard]] const std::string& Node() const { return node_; }
  [[nodiscard]] Graph* OwnerGraph() const { return graph_; }
  // The scene object whose owner runs the graph; none for a graph run without an owner.
  [[nodiscard]] GameObject* Agent() const;
  [[nodiscard]] Blackboard* GetBlackboard() const;
  [[nodiscard]] bool IsInitialised() const { return initialised_; }

  // Runs OnInit the first time; later calls return none. What OnInit throws passes on.
  std::optional<std::string> Initialise();

 protected:
  Task() = default;

  // Once per task, when its graph first starts: none, or the text of why the
  // task cannot run, which keeps the whole graph from starting.
  virtual std::optional<std::string> OnInit() { return std::nullopt; }
  // The graph's frame counter: one per update of the graph.
  [[nodiscard]] std::int64_t GraphTicks() const;

 private:
  friend class Graph;

  Graph* graph_ = nullptr;
  std::string node_;
  bool initialised_ = false;

  static const Registered registration_;
};

}  // namespace platform::graphs
