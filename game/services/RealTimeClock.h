#pragma once

#include <functional>

namespace game {

// Seconds of real time since the application started, unaffected by pauses
// of the game clock.
using RealTimeClock = std::function<double()>;

// The main loop's time since start while an engine runs (real time in a
// window, the fixed clock headless); otherwise the wall clock, counted from
// when the game's services were loaded.
[[nodiscard]] double RealTimeSinceStartUp();

}  // namespace game
