#include "game/services/RealTimeClock.h"

#include <chrono>

namespace game {

namespace {
const std::chrono::steady_clock::time_point kStartUp = std::chrono::steady_clock::now();
}  // namespace

double RealTimeSinceStartUp() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartUp).count();
}

}  // namespace game
