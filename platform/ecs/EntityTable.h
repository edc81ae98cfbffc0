#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/ecs/Entity.h"

namespace platform::ecs {

// The per-id bookkeeping of a world: the generation and the bit mask of the
// pools holding a component of the entity. Slots are never
// given back; a deleted id waits in the recycle list and comes back with the
// next generation.
class EntityTable {
 public:
  using MaskWord = std::uint64_t;
  static constexpr int kBitsPerWord = 64;

  void Reserve(int entities, int recycled) {
    generations_.reserve(static_cast<std::size_t>(entities));
    masks_.reserve(static_cast<std::size_t>(entities) * static_cast<std::size_t>(maskWords_));
    recycled_.reserve(static_cast<std::size_t>(recycled));
  }

  // Number of slots ever allocated, live or not.
  [[nodiscard]] Entity Count() const { return static_cast<Entity>(generations_.size()); }
  [[nodiscard]] int AliveCount() const { return static_cast<int>(generations_.size() - recycled_.size()); }

  [[nodiscard]] bool InRange(Entity entity) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(entity)) < generations_.size();
  }
  [[nodiscard]] bool IsAlive(Entity entity) const { return InRange(entity) && generations_[Index(entity)] > 0; }
  // Zero for an id that was never allocated; negative for a deleted one.
  [[nodiscard]] Generation GetGeneration(Entity entity) const {
    return InRange(entity) ? generations_[Index(entity)] : 0;
  }
  [[nodiscard]] int ComponentCount(Entity entity) const {
    if (!InRange(entity)) return 0;
    int count = 0;
    const MaskWord* mask = Mask(entity);
    for (int w = 0; w < maskWords_; ++w) count += std::popcount(mask[w]);
    return count;
  }
  [[nodiscard]] bool HasNoComponents(Entity entity) const {
    const MaskWord* mask = Mask(entity);
    for (int w = 0; w < maskWords_; ++w) {
      if (mask[w] != 0) return false;
    }
    return true;
  }

  [[nodiscard]] int MaskWords() const { return maskWords_; }
  [[nodiscard]] const MaskWord* Mask(Entity entity) const { return masks_.data() + Index(entity) * maskWords_; }
  [[nodiscard]] MaskWord* Mask(Entity entity) { return masks_.data() + Index(entity) * maskWords_; }
  [[nodiscard]] bool HasBit(Entity entity, int bit) const {
    return InRange(entity) && ((Mask(entity)[bit / kBitsPerWord] >> (bit % kBitsPerWord)) & 1U) != 0;
  }

  Entity Create() {
    if (!recycled_.empty()) {
      const Entity entity = recycled_.back();
      recycled_.pop_back();
      Generation& gen = generations_[Index(entity)];
      gen = -gen;
      return entity;
    }
    const Entity entity = Count();
    generations_.push_back(1);
    masks_.resize(masks_.size() + static_cast<std::size_t>(maskWords_), 0);
    return entity;
  }

  // Marks a live slot dead and queues its id for reuse. The stored generation
  // becomes the negated generation of the next incarnation; it wraps to 1
  // rather than overflowing.
  void Release(Entity entity) {
    Generation& gen = generations_[Index(entity)];
    gen = gen == std::numeric_limits<Generation>::max() ? -1 : -(gen + 1);
    recycled_.push_back(entity);
  }

  void ClearComponents(Entity entity) {
    MaskWord* mask = Mask(entity);
    for (int w = 0; w < maskWords_; ++w) mask[w] = 0;
  }

  // Widens every mask so that `bits` pools fit; existing bits keep their place.
  void EnsureMaskBits(int bits) {
    const int words = (bits + kBitsPerWord - 1) / kBitsPerWord;
    if (words <= maskWords_) return;
    std::vector<MaskWord> widened(generations_.size() * static_cast<std::size_t>(words), 0);
    for (std::size_t e = 0; e < generations_.size(); ++e) {
      for (int w = 0; w < maskWords_; ++w) {
        widened[e * static_cast<std::size_t>(words) + static_cast<std::size_t>(w)] =
            masks_[e * static_cast<std::size_t>(maskWords_) + static_cast<std::size_t>(w)];
      }
    }
    masks_ = std::move(widened);
    maskWords_ = words;
  }

 private:
  static std::size_t Index(Entity entity) { return static_cast<std::size_t>(entity); }

  std::vector<Generation> generations_;
  std::vector<MaskWord> masks_;
  std::vector<Entity> recycled_;
  int maskWords_ = 1;
};

}  // namespace platform::ecs
