#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace brevix::BXExtensions {

// k x step for an integer k drawn uniformly from [trunc(min / step),
// trunc(max / step)) (equal bounds give the lower one), from the engine's
// random source. Throws std::invalid_argument for a zero or non-finite step,
// or bounds whose quotients do not fit an int.
[[nodiscard]] float GetRandomFloatWithStep(int min, int max, float step);
[[nodiscard]] float GetRandomFloatWithStep(platform::Random& random, int min, int max, float step);

// Shuffles in place into a random cyclic permutation: for i from the last
// index down to 1, element i swaps with one drawn from [0, i - 1], so every
// element leaves its place. Returns the list.
template <class T>
std::vector<T>& Shuffle(platform::Random& random, std::vector<T>& list) {
  for (std::size_t i = list.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
    std::swap(list[i], list[j]);
  }
  return list;
}

// Shuffle with the engine's random source.
platform::Random& EngineRandom();
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  return Shuffle(EngineRandom(), list);
}

}  // namespace brevix::BXExtensions
