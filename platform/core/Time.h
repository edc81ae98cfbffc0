#pragma once

#include <cstdint>

namespace platform {

// Frame and step timing, written by the main loop. While the fixed steps run,
// DeltaTime() reads the fixed step, as code on the physics step expects.
class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMinFrameTime = 0.0001;
  static constexpr double kMaxFrameTime = 0.1;
  static constexpr int kMaxFixedStepsPerFrame = 5;

  [[nodiscard]] float DeltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedStep : frameTime_); }
  [[nodiscard]] float FrameTime() const { return static_cast<float>(frameTime_); }
  [[nodiscard]] float FixedDeltaTime() const { return static_cast<float>(kFixedStep); }
  // Exponentially smoothed frame time, for frame-rate displays.
  [[nodiscard]] float SmoothDeltaTime() const { return static_cast<float>(smoothFrameTime_); }
  [[nodiscard]] double TimeSinceStart() const { return timeSinceStart_; }
  [[nodiscard]] std::int64_t FrameCount() const { return frameCount_; }
  [[nodiscard]] bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;

  double frameTime_ = 1.0 / 64.0;
  double smoothFrameTime_ = 1.0 / 64.0;
  double timeSinceStart_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
