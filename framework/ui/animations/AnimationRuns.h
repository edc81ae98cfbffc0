#pragma once

#include <cstdint>

namespace brevix {

// Tells the current run of an effect from the ones it superseded: each run
// takes a number when it starts, and only the holder of the latest number
// may go on. Stopping makes every number taken so far stale.
class AnimationRuns {
 public:
  using Run = std::uint64_t;

  [[nodiscard]] Run Begin() { return ++latest_; }
  void StopAll() { ++latest_; }
  [[nodiscard]] bool IsCurrent(Run run) const { return run == latest_; }

 private:
  Run latest_ = 0;
};

}  // namespace brevix
