#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/ecs/Entity.h"

namespace brevix {

// A set of packed entity handles in insertion order. Event sets hold a few
// handles each and are cleared every step: a flat array keeps its capacity
// across clears, so a steady step allocates nothing, and iterates in a
// deterministic order.
class PackedEntitySet {
 public:
  using const_iterator = std::vector<platform::ecs::PackedEntity>::const_iterator;

  // False when the handle was already in the set.
  bool Add(platform::ecs::PackedEntity handle) {
    if (Contains(handle)) return false;
    handles_.push_back(handle);
    return true;
  }
  // False when the handle was not in the set. The order of the others is kept.
  bool Remove(platform::ecs::PackedEntity handle) {
    const auto found = std::find(handles_.begin(), handles_.end(), handle);
    if (found == handles_.end()) return false;
    handles_.erase(found);
    return true;
  }
  [[nodiscard]] bool Contains(platform::ecs::PackedEntity handle) const {
    return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
  }
  void Clear() { handles_.clear(); }
  void Reserve(std::size_t count) { handles_.reserve(count); }

  [[nodiscard]] std::size_t Count() const { return handles_.size(); }
  [[nodiscard]] bool Empty() const { return handles_.empty(); }
  [[nodiscard]] const_iterator begin() const { return handles_.begin(); }
  [[nodiscard]] const_iterator end() const { return handles_.end(); }

  // Same members, whatever their order.
  friend bool operator==(const PackedEntitySet& a, const PackedEntitySet& b) {
    return a.Count() == b.Count() && std::all_of(a.begin(), a.end(), [&](auto handle) { return b.Contains(handle); });
  }

 private:
  std::vector<platform::ecs::PackedEntity> handles_;
};

}  // namespace brevix
