#pragma once

#include <functional>

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Seconds of real time since the application started, unaffected by pauses
// of the game clock.
using RealTimeClock = std::function<double()>;

// The clock of the engine's main loop: real time in a window, the fixed frame
// time headless, where a run must play the same every time. The engine must
// outlive the clock.
[[nodiscard]] RealTimeClock MainLoopClock(const platform::Engine& engine);

}  // namespace game
