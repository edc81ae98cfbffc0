#pragma once

#include <filesystem>

namespace bench {

// A copy of the assets whose level 1 holds `scale` times its trees, rocks and
// houses (whose coin piles are the level's standing items): the extra trees
// stand in a grid west of the spawn point, the rocks east of it, the houses on
// the plateau. Scale 1 is the shipped assets themselves. The copy, at `root`
// with the process id after it (so that two builds benchmarked side by side
// keep theirs apart), goes with this object.
class BiggerLevel {
 public:
  BiggerLevel(const std::filesystem::path& root, int scale);
  ~BiggerLevel();
  BiggerLevel(const BiggerLevel&) = delete;
  BiggerLevel& operator=(const BiggerLevel&) = delete;

  [[nodiscard]] const std::filesystem::path& Assets() const { return assets_; }

 private:
  std::filesystem::path copy_;
  std::filesystem::path assets_;
};

}  // namespace bench
