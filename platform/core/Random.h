#pragma once

#include <cstdint>

namespace platform {

// Seeded random source (PCG32): the same seed gives the same sequence on
// every machine, so headless runs are deterministic.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextUInt();
  // Uniform in [0, 1].
  float Value();
  // Uniform in [min, max] (inclusive), as authored ranges expect.
  float Range(float min, float max);
  // Uniform in [min, max) ; returns min when max <= min.
  int Range(int min, int maxExclusive);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace platform
