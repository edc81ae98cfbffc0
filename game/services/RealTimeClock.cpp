/*
 * Each call of the returned clock reads the engine's time afresh.
 */
#include "game/services/RealTimeClock.h"

#include "platform/core/Engine.h"

namespace game {

RealTimeClock MainLoopClock(const platform::Engine& engine) {
  return [&engine] { return engine.GetTime().TimeSinceStart(); };
}

}  // namespace game
