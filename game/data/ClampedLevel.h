#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace game {

// The entry of a level table at `level` clamped into the table, so a level
// past either end reads the nearest entry. An empty table gives an empty
// record: data authored without levels must not bring the game down.
template <class Entry>
[[nodiscard]] Entry EntryAtClampedLevel(std::span<const Entry> entries, int level) {
  if (entries.empty()) return Entry{};
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(entries.size()) - 1;
  return entries[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(level, 0, last))];
}

}  // namespace game
