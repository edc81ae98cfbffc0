/*
 * Sleeps until the stored deadline, then moves that deadline on by one period for the next frame.
 */
#include "platform/render/FramePacer.h"

#include <thread>

namespace platform {

FramePacer::Clock::time_point FramePacer::Advance(Clock::time_point deadline, Clock::time_point now,
                                                  Clock::duration period, bool started) {
  // With a 10 ms period and a deadline of 100, arriving at 105 gives 110, which keeps the rhythm,
  // while 115 is too late and gives 125.
  if (!started || now > deadline + period) return now + period;
  return deadline + period;
}

void FramePacer::Wait(int framesPerSecond) {
  if (framesPerSecond <= 0) {
    // Pacing that resumes later then starts from a fresh deadline.
    started_ = false;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  const Clock::time_point now = Clock::now();
  if (started_ && now < next_) std::this_thread::sleep_until(next_);
  next_ = Advance(next_, now, period, started_);
  started_ = true;
}

}  // namespace platform
