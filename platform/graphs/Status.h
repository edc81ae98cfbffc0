#pragma once

#include <string_view>

namespace platform::graphs {

// Where an action, an action list or a tree node stands.
enum class Status {
  Resting,  // not started, or reset
  Running,
  Success,
  Failure,
};

[[nodiscard]] constexpr bool HasEnded(Status status) { return status == Status::Success || status == Status::Failure; }

[[nodiscard]] std::string_view ToString(Status status);

}  // namespace platform::graphs
