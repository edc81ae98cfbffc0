/*
 * Advances a 64-bit state per draw and scrambles the old state into 32 output bits; the other
 * draws build on NextUInt.
 */
#include "platform/core/Random.h"

namespace platform {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0, not 32, when rotation is 0.
  return (xorshifted >> rotation) | (xorshifted << ((-rotation) & 31u));
}

float Random::Value() { return static_cast<float>(NextUInt()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return min + static_cast<int>(NextUInt() % span);
}

}  // namespace platform
