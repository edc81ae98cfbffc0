#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/assets/Json.h"
#include "platform/graphs/ActionTask.h"
#include "platform/graphs/ConditionTask.h"
#include "platform/graphs/Graph.h"

namespace platform::graphs::file_parts {

// What the readers of both graph kinds share.

// Refuses keys of `in` outside `allowed`.
void CheckKeys(const Json& in, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& path);
// The non-empty string at `key`; a missing or empty one is refused.
std::string ReadName(const Json& in, std::string_view key, const std::string& file, const std::string& path);
bool ReadBool(const Json& in, std::string_view key, bool fallback, const std::string& file, const std::string& path);
int ReadCount(const Json& in, std::string_view key, const std::string& file, const std::string& path);
// An array at `key`, or an empty one when it is missing.
const Json& ReadArray(const Json& in, std::string_view key, const std::string& file, const std::string& path);

void ReadBlackboard(const Json& root, Graph& graph, const std::string& file);

// Makes the task the JSON names, reads its fields and links its parameters to
// the graph's blackboard; the graph takes it under the node name `node`.
ActionTask& ReadAction(const Json& in, Graph& graph, const std::string& file, const std::string& path,
                       const std::string& node);
ConditionTask& ReadCondition(const Json& in, Graph& graph, const std::string& file, const std::string& path,
                             const std::string& node);

// `name` as it appears in paths and node names: state "Load".
std::string Quoted(std::string_view kind, std::string_view name);

}  // namespace platform::graphs::file_parts
