#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/graphs/ActionTask.h"
#include "platform/graphs/Status.h"

namespace platform::graphs {

class Graph;

// The actions of a state: in sequence (each starts when the one before has
// ended with success; a failure ends the list with failure) or in parallel
// (all start together; the list ends when all have ended, with failure if
// any failed). An empty list ends with success at once.
class ActionList {
 public:
  enum class Mode { Sequence, Parallel };

  ActionList() = default;
  ActionList(std::vector<ActionTask*> actions, Mode mode) : actions_(std::move(actions)), mode_(mode) {}

  // Starts or updates the list, moving on through actions that end at once; the status after the call.
  Status Update(Graph& graph);
  // Stops running actions; the list starts from its first action next time.
  void Reset(Graph& graph);

  [[nodiscard]] Status GetStatus() const { return status_; }
  [[nodiscard]] std::span<ActionTask* const> Actions() const { return actions_; }
  [[nodiscard]] Mode GetMode() const { return mode_; }

 private:
  Status UpdateSequence(Graph& graph);
  Status UpdateParallel(Graph& graph);

  std::vector<ActionTask*> actions_;
  Mode mode_ = Mode::Sequence;
  std::size_t current_ = 0;
  Status status_ = Status::Resting;
};

}  // namespace platform::graphs
