#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Caps the frame rate by sleeping out the rest of each frame. Caps of 60 and
// above do nothing; caps below 4 are raised to 4.
class FrameRateLimiter final : public platform::Behaviour {
 public:
  float MaxFrames = 9999.0f;

  // The sleep for this frame in milliseconds (0: none), given the last frame's
  // time in seconds; raises `maxFrames` to 4 when it is lower.
  [[nodiscard]] static int SleepMilliseconds(float& maxFrames, double lastFrameTime);

 protected:
  void OnUpdate() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
