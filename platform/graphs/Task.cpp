/*
 * Looks up a task's registered name and passes its questions on to the graph that owns it; without
 * a graph they answer null or zero.
 */
#include "platform/graphs/Task.h"

#include "platform/core/TypeRegistry.h"
#include "platform/graphs/Graph.h"

namespace platform::graphs {

const Registered Task::registration_ = Reflect<Task>("GraphTask").Register();

std::string Task::Name() const {
  const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(*this);
  return info != nullptr ? info->name : std::string("Task");
}

GameObject* Task::Agent() const { return graph_ != nullptr ? graph_->Agent() : nullptr; }

Blackboard* Task::GetBlackboard() const { return graph_ != nullptr ? &graph_->GetBlackboard() : nullptr; }

std::int64_t Task::GraphTicks() const { return graph_ != nullptr ? graph_->Ticks() : 0; }

std::optional<std::string> Task::Initialise() {
  if (initialised_) return std::nullopt;
  // Set before the call, so OnInit runs at most once even when it fails or throws.
  initialised_ = true;
  return OnInit();
}

}  // namespace platform::graphs
