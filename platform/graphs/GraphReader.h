#pragma once

#include <memory>
#include <string>

#include "platform/assets/Json.h"
#include "platform/graphs/Graph.h"

namespace platform::graphs {

// Builds a graph from the JSON of a graph file (docs/graph-format.md): its
// blackboard, its tasks made by class name with their authored fields, its
// states or tree nodes. Anything wrong (an unknown task class, a bad field, a
// transition to a missing state, a cycle in a tree, ...) throws a LoadError
// naming `file` and the node; nothing of the graph is kept.
[[nodiscard]] std::unique_ptr<Graph> ReadGraph(const Json& json, const std::string& file);

}  // namespace platform::graphs
