/*
 * Caches parsed graph files by key, builds a fresh graph from the cached JSON on each load and
 * drives the running graphs from an engine stage handler. Run lists a graph under a new id. That
 * id ties together the removal done by the subscription and the presence check in Update.
 */
#include "platform/graphs/Graphs.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/AssetFile.h"
#include "platform/core/Engine.h"
#include "platform/graphs/GraphReader.h"

namespace platform::graphs {

Graphs::Graphs(Engine& engine, std::filesystem::path root)
    : root_(std::move(root)),
      stageHandler_(engine.AddStageHandler(Stage::Graphs, [this] { Update(); })),
      plug_(engine.Modules().Plug(*this)) {}

Graphs::~Graphs() { *alive_ = false; }

std::unique_ptr<Graph> Graphs::Load(const GraphRef& ref) {
  const std::string& key = ref.Key();
  auto found = files_.find(key);
  // Reading and parsing come before emplace, so a file that throws leaves no entry and the next
  // Load tries it again.
  if (found == files_.end()) found = files_.emplace(key, ParseAssetJson(ReadAssetText(root_, key), key)).first;
  return ReadGraph(found->second, key);
}

Subscription Graphs::Run(Graph& graph) {
  const std::uint64_t id = nextId_++;
  running_.push_back({id, &graph});
  std::weak_ptr<bool> alive = alive_;
  return Subscription([this, alive, id] {
    // Lets a subscription outlive the module: once alive_ is gone, running_ is not touched.
    if (alive.expired()) return;
    std::erase_if(running_, [id](const Entry& entry) { return entry.id == id; });
  });
}

void Graphs::Update() {
  // A graph may start or stop graphs while it runs: those present at the start that still run are updated.
  snapshot_.assign(running_.begin(), running_.end());
  for (const Entry& entry : snapshot_) {
    const bool present =
        std::any_of(running_.begin(), running_.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (present) entry.graph->Update();
  }
}

}  // namespace platform::graphs
