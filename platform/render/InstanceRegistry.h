#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// Keeps a process-wide list of every live instance of T, so that the
// renderer finds cameras, lights and renderers without walking the scenes.
// A member of T: it adds its owner when made and takes it out when destroyed.
// Removal swaps the last instance into the gap, so the order is not stable.
template <class T>
class InstanceRegistry {
 public:
  explicit InstanceRegistry(T& owner) : slot_(Items().size()) {
    Items().push_back(&owner);
    Slots().push_back(this);
  }
  ~InstanceRegistry() {
    auto& items = Items();
    auto& slots = Slots();
    items[slot_] = items.back();
    slots[slot_] = slots.back();
    slots[slot_]->slot_ = slot_;
    items.pop_back();
    slots.pop_back();
  }
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;

  [[nodiscard]] static std::span<T* const> All() { return Items(); }

  // The instance made first (lowest instance id) among those that pass.
  template <class Predicate>
  [[nodiscard]] static T* Oldest(Predicate passes) {
    T* oldest = nullptr;
    for (T* item : Items()) {
      if (!passes(*item)) continue;
      if (oldest == nullptr || item->InstanceId() < oldest->InstanceId()) oldest = item;
    }
    return oldest;
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static std::vector<InstanceRegistry*>& Slots() {
    static std::vector<InstanceRegistry*> slots;
    return slots;
  }

  std::size_t slot_;
};

}  // namespace platform
