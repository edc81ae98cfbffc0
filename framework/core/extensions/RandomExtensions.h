#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace brevix::BXExtensions {

// The helpers draw from the random source they are handed (in the game, the
// engine's seeded one, which a caller takes from its own object's engine or
// its container), never from whichever engine lives now.

// k x step for an integer k drawn uniformly from [trunc(min / step),
// trunc(max / step)) (equal bounds give the lower one). Throws
// std::invalid_argument for a zero or non-finite step, or bounds whose
// quotients do not fit an int.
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

}  // namespace brevix::BXExtensions
