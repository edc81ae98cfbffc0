#pragma once

#include <cstdint>

namespace brevix {

// A screen's state as the screen service records it. Requests set Showing and
// Closing; the screen's view reports Shown and Closed when it is done.
enum class BXScreenState : std::int32_t {
  Shown = 0,
  Showing = 1,
  Closing = 2,
  Closed = 3,
};

}  // namespace brevix
