#pragma once

#include <ranges>

namespace brevix::BXExtensions {

// Adds every element of `range` that `set` does not hold yet; returns `set`.
// Works for PackedEntitySet and the standard sets alike (anything with an
// insertion `Add` or `insert`), over handles or over references.
template <class Set, std::ranges::input_range Range>
Set& AddRange(Set& set, const Range& range) {
  for (const auto& element : range) {
    if constexpr (requires { set.Add(element); }) {
      set.Add(element);
    } else {
      set.insert(element);
    }
  }
  return set;
}

}  // namespace brevix::BXExtensions
