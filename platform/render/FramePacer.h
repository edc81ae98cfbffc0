#pragma once

#include <chrono>

namespace platform {

// Holds the main loop to a frame rate by sleeping out what is left of each
// frame. A loop that falls more than a frame behind starts counting afresh
// instead of racing to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Returns once 1/framesPerSecond has passed since the previous frame's
  // slot; a rate of 0 or less returns at once.
  void Wait(int framesPerSecond);
  // The point in time the next frame is due.
  [[nodiscard]] Clock::time_point NextDeadline() const { return next_; }
  // The deadline to set for a frame that starts at `now`.
  [[nodiscard]] static Clock::time_point Advance(Clock::time_point deadline, Clock::time_point now,
                                                 Clock::duration period, bool started);

 private:
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace platform
