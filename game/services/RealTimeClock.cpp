#include "game/services/RealTimeClock.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace game {

namespace {
const std::chrono::steady_clock::time_point kStartUp = std::chrono::steady_clock::now();
}  // namespace

double RealTimeSinceStartUp() {
  // The main loop's own clock follows the wall clock in a window and the fixed
  // frame time headless, where a run must play the same every time.
  if (const platform::Engine* engine = platform::Engine::TryCurrent()) return engine->GetTime().TimeSinceStart();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartUp).count();
}

}  // namespace game
