#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform::detail {

// Slots made ahead and handed out by index, with a list of the free ones.
// A deque keeps every slot in place while the pool grows from inside a
// callback. A new slot is first passed to `prepare` (when given), so what it
// reserves is reserved before the slot is ever used.
template <class Slot>
class SlotPool {
 public:
  using Prepare = void (*)(Slot& slot);

  explicit SlotPool(Prepare prepare = nullptr) : prepare_(prepare) {}

  [[nodiscard]] std::size_t Size() const { return slots_.size(); }
  [[nodiscard]] int ActiveCount() const { return active_; }
  [[nodiscard]] bool HasFree() const { return !free_.empty(); }
  Slot& operator[](std::size_t index) { return slots_[index]; }
  const Slot& operator[](std::size_t index) const { return slots_[index]; }

  // Adds `count` free slots; the lowest new index is handed out first.
  void Grow(std::size_t count) {
    const std::size_t first = slots_.size();
    slots_.resize(first + count);
    if (prepare_ != nullptr) {
      for (std::size_t index = first; index < slots_.size(); ++index) prepare_(slots_[index]);
    }
    free_.reserve(slots_.size());
    for (std::size_t index = slots_.size(); index-- > first;) free_.push_back(static_cast<std::uint32_t>(index));
  }
  // A free slot's index; there must be one (HasFree).
  std::uint32_t Take() {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    ++active_;
    return index;
  }
  // Gives back a slot the caller has reset.
  void Give(std::uint32_t index) {
    free_.push_back(index);
    --active_;
  }

 private:
  std::deque<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int active_ = 0;
  Prepare prepare_;
};

}  // namespace platform::detail
