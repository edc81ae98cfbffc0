#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetFile.h"
#include "platform/core/Engine.h"
#include "platform/graphs/Graph.h"
#include "platform/graphs/GraphReader.h"

namespace platform::testing {

// A graph built from JSON text and updated at the graph stage of an engine's
// frames, as the graph module updates the graphs its owners run.
class GraphDriver {
 public:
  GraphDriver(Engine& engine, const std::string& text, const std::string& file = "graphs/Test.json")
      : graph_(graphs::ReadGraph(ParseAssetJson(text, file), file)) {
    stage_ = engine.AddStageHandler(Stage::Graphs, [this] { graph_->Update(); });
  }

  graphs::Graph& operator*() const { return *graph_; }
  graphs::Graph* operator->() const { return graph_.get(); }
  // Destroys the graph with its tasks, as destroying its owner does.
  void Destroy() {
    stage_.Reset();
    graph_.reset();
  }

  // The graph's first task that is a T.
  template <class T>
  [[nodiscard]] T* Find() const {
    for (const auto& task : graph_->Tasks()) {
      if (auto* found = dynamic_cast<T*>(task.get())) return found;
    }
    return nullptr;
  }

 private:
  std::unique_ptr<graphs::Graph> graph_;
  Subscription stage_;
};

}  // namespace platform::testing
