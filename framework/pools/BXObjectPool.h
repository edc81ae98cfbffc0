#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brevix {

// A generic pool of reusable elements, built from four steps: create (make a
// new element), get (prepare one that is handed out), release (prepare one
// that comes back) and destroy (end one the pool does not keep).
//
// - Get takes the most recently released idle element (last in, first out),
//   or creates one when none is idle; live elements are not bounded. The get
//   step then runs on it.
// - Release runs the release step, then keeps the element idle while fewer
//   than the max size are idle, else runs the destroy step on it.
// - Clear runs the destroy step on every idle element and counts none made.
// - The collection-check flag is kept for whoever reads it; the pool never
//   tests it, so releasing an element twice is the caller's to prevent.
//
// With an alive test, an idle element that fails it (destroyed elsewhere
// while it waited) is dropped when it would be taken, and a newly created
// element that fails it is handed back as it is, without the get step.
template <class T>
class BXObjectPool {
 public:
  struct Steps {
    std::function<T()> create;
    std::function<void(T&)> get;
    std::function<void(T&)> release;
    std::function<void(T&)> destroy;
    std::function<bool(const T&)> alive;
  };

  // Throws std::invalid_argument for a max size of 0 or less; makes nothing.
  BXObjectPool(Steps steps, bool collectionCheck, int defaultCapacity, int maxSize)
      : steps_(std::move(steps)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
    if (maxSize <= 0) throw std::invalid_argument("Max Size must be greater than 0");
    if (!steps_.create) throw std::invalid_argument("An object pool needs a create step");
    if (defaultCapacity > 0) idle_.reserve(static_cast<std::size_t>(defaultCapacity));
  }
  BXObjectPool(const BXObjectPool&) = delete;
  BXObjectPool& operator=(const BXObjectPool&) = delete;

  T Get() {
    while (!idle_.empty()) {
      T element = std::move(idle_.back());
      idle_.pop_back();
      if (IsAlive(element)) {
        if (steps_.get) steps_.get(element);
        return element;
      }
      --countAll_;
    }
    T element = steps_.create();
    if (!IsAlive(element)) return element;
    ++countAll_;
    if (steps_.get) steps_.get(element);
    return element;
  }

  void Release(T element) {
    if (steps_.release) steps_.release(element);
    if (static_cast<int>(idle_.size()) < maxSize_) {
      idle_.push_back(std::move(element));
    } else {
      --countAll_;
      if (steps_.destroy) steps_.destroy(element);
    }
  }

  void Clear() {
    // The destroy step may reach back into the pool; it sees an empty one.
    std::vector<T> idle = std::exchange(idle_, {});
    for (T& element : idle) {
      if (steps_.destroy) steps_.destroy(element);
    }
    countAll_ = 0;
  }

  // Elements made and not destroyed by the pool, live or idle.
  [[nodiscard]] int CountAll() const { return countAll_; }
  [[nodiscard]] int CountInactive() const { return static_cast<int>(idle_.size()); }
  [[nodiscard]] int MaxSize() const { return maxSize_; }
  [[nodiscard]] bool CollectionCheck() const { return collectionCheck_; }
  // The idle elements, the next one to be taken last.
  [[nodiscard]] const std::vector<T>& Idle() const { return idle_; }

 private:
  [[nodiscard]] bool IsAlive(const T& element) const { return !steps_.alive || steps_.alive(element); }

  Steps steps_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<T> idle_;
};

}  // namespace brevix
