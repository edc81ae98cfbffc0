#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Json.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Graph.h"
#include "platform/graphs/GraphRef.h"

namespace platform {
class Engine;
}

namespace platform::graphs {

// The behaviour-graph module: reads graph files under the assets folder (each
// file once; every load builds a fresh graph with its own tasks and
// blackboard) and updates the running graphs once per frame at Stage::Graphs,
// in the order they started. One per engine: made after it, destroyed before;
// it plugs itself into its engine's modules, where graph owners find it.
class Graphs {
 public:
  Graphs(Engine& engine, std::filesystem::path root);
  ~Graphs();
  Graphs(const Graphs&) = delete;
  Graphs& operator=(const Graphs&) = delete;

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  // Throws LoadError naming the file and the node for a file that cannot be read or is refused.
  [[nodiscard]] std::unique_ptr<Graph> Load(const GraphRef& ref);
  // Updates the graph every frame for as long as the subscription lives.
  [[nodiscard]] Subscription Run(Graph& graph);
  [[nodiscard]] std::size_t RunningCount() const { return running_.size(); }

  void Update();

 private:
  struct Entry {
    std::uint64_t id;
    Graph* graph;
  };

  std::filesystem::path root_;
  std::unordered_map<std::string, Json> files_;
  std::vector<Entry> running_;
  std::vector<Entry> snapshot_;  // reused by Update, so a steady frame allocates nothing
  std::uint64_t nextId_ = 1;
  Subscription stageHandler_;
  Subscription plug_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::graphs
