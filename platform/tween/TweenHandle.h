#pragma once

#include <cstdint>

namespace platform {

// Names one tween or sequence of a tween engine. A plain value that components
// can store; it goes stale when the tween ends, after which every call made
// with it does nothing. Generations are never reused within a process, so a
// stale handle cannot name a later tween that took the same slot.
struct TweenHandle {
  static constexpr std::uint32_t kSequenceBit = 0x80000000u;

  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no tween

  [[nodiscard]] bool IsSet() const { return generation != 0; }
  [[nodiscard]] bool IsSequence() const { return (slot & kSequenceBit) != 0; }
  [[nodiscard]] std::uint32_t Index() const { return slot & ~kSequenceBit; }

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace platform
