/*
 * Turns the cap and the last frame's time into a number of milliseconds and blocks the calling
 * thread for that long. The arithmetic is static and reads no engine state, so it can be run on
 * plain numbers.
 */
#include "game/root/FrameRateLimiter.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/core/Engine.h"

namespace game {

const platform::Registered FrameRateLimiter::registration_ = platform::Reflect<FrameRateLimiter>("FrameRateLimiter")
                                                                 .Base<platform::Behaviour>()
                                                                 .Field("MaxFrames", &FrameRateLimiter::MaxFrames)
                                                                 .Register();

int FrameRateLimiter::SleepMilliseconds(float& maxFrames, double lastFrameTime) {
  if (maxFrames < 4.0f) {
    maxFrames = 4.0f;
  } else if (maxFrames >= 60.0f) {
    return 0;
  }
  // With a cap of 30 and a last frame of 0.010 s this is 33.3 - 10 = 23.3, so the sleep is 23 ms.
  // A NaN cap passes both comparisons above and is caught by the check below.
  const double milliseconds = 1000.0 / static_cast<double>(maxFrames) - 1000.0 * lastFrameTime;
  // Truncated toward zero; what does not fit an int counts as its smallest value.
  if (!std::isfinite(milliseconds) || milliseconds < static_cast<double>(std::numeric_limits<int>::min()) ||
      milliseconds > static_cast<double>(std::numeric_limits<int>::max())) {
    return 0;
  }
  const int truncated = static_cast<int>(milliseconds);
  // A frame that used up its time gives a negative value, which also means no sleep.
  return truncated >= 1 ? truncated : 0;
}

void FrameRateLimiter::OnUpdate() {
  const int sleep = SleepMilliseconds(MaxFrames, GetGameObject().GetEngine().GetTime().FrameTime());
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
}

}  // namespace game
