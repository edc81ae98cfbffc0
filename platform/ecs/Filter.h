#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityTable.h"

namespace platform::ecs {

// The live entities that hold every included component and none of the
// excluded ones, in a dense array: an entity is appended when it starts to
// match and the last one takes its place when it stops.
//
// Iterating locks the filter. While it is locked, membership changes are
// queued and applied in order when the last lock ends, so a loop sees the
// members it started with: an entity that stops matching during the loop is
// skipped if the loop has not reached it yet, and one that starts matching
// is visited by the next loop only. Filters are made and owned by their world.
class Filter {
 public:
  using MaskWord = EntityTable::MaskWord;

  class Sentinel {};

  // Holds a lock on the filter for as long as it exists.
  class Iterator {
   public:
    using value_type = Entity;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const Iterator& other) : filter_(other.filter_), index_(other.index_) { Acquire(); }
    Iterator(Iterator&& other) noexcept : filter_(other.filter_), index_(other.index_) { other.filter_ = nullptr; }
    Iterator& operator=(Iterator other) noexcept {
      std::swap(filter_, other.filter_);
      std::swap(index_, other.index_);
      return *this;
    }
    ~Iterator() {
      if (filter_ != nullptr) filter_->Unlock();
    }

    Entity operator*() const { return filter_->dense_[index_]; }
    Iterator& operator++() {
      ++index_;
      SkipQueuedRemovals();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, Sentinel) { return it.AtEnd(); }

   private:
    friend class Filter;
    explicit Iterator(Filter* filter) : filter_(filter) {
      Acquire();
      SkipQueuedRemovals();
    }
    [[nodiscard]] bool AtEnd() const { return filter_ == nullptr || index_ >= filter_->dense_.size(); }
    void Acquire() {
      if (filter_ != nullptr) filter_->Lock();
    }
    // Entries marked for removal during the loop hold a negative value.
    void SkipQueuedRemovals() {
      const std::vector<Entity>& dense = filter_->dense_;
      while (index_ < dense.size() && dense[index_] < 0) ++index_;
    }

    Filter* filter_ = nullptr;
    std::size_t index_ = 0;
  };

  // Pool indices are the world's; the masks are sized to `maskWords` words of one bit per pool.
  Filter(std::vector<int> includedPools, std::vector<int> excludedPools, int maskWords, int capacity);
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  [[nodiscard]] Iterator begin() { return Iterator(this); }
  [[nodiscard]] Sentinel end() const { return {}; }

  // Members as iteration sees them: changes made while the filter is locked count after the loop.
  [[nodiscard]] int Count() const { return static_cast<int>(dense_.size()) - queuedRemovals_; }
  [[nodiscard]] bool Empty() const { return Count() == 0; }
  [[nodiscard]] bool Contains(Entity entity) const;
  // The first member in filter order.
  [[nodiscard]] std::optional<Entity> First() const;

  [[nodiscard]] std::span<const int> IncludedPools() const { return includedPools_; }
  [[nodiscard]] std::span<const int> ExcludedPools() const { return excludedPools_; }
  [[nodiscard]] bool IsLocked() const { return locks_ > 0; }

  [[nodiscard]] bool Matches(const MaskWord* entityMask) const {
    for (std::size_t w = 0; w < include_.size(); ++w) {
      if ((entityMask[w] & include_[w]) != include_[w] || (entityMask[w] & exclude_[w]) != 0) return false;
    }
    return true;
  }

  // The one mask word every included and excluded pool of the filter falls
  // in, or -1 when they spread over several.
  [[nodiscard]] int SingleWord() const { return singleWord_; }
  [[nodiscard]] MaskWord IncludeBits(int word) const { return include_[static_cast<std::size_t>(word)]; }
  [[nodiscard]] MaskWord ExcludeBits(int word) const { return exclude_[static_cast<std::size_t>(word)]; }

 private:
  friend class PoolBase;
  friend class World;

  // Called by the pools and the world on the transitions of the entity's match.
  void Add(Entity entity) {
    if (locks_ > 0) {
      QueueAdd(entity);
      return;
    }
    Append(entity);
  }
  void Remove(Entity entity) {
    if (locks_ > 0) {
      QueueRemove(entity);
      return;
    }
    Erase(entity);
  }

  struct QueuedChange {
    Entity entity;
    bool add;
  };

  void Lock() { ++locks_; }
  void Unlock();
  void QueueAdd(Entity entity) { queued_.push_back({entity, true}); }
  void QueueRemove(Entity entity) {
    const auto index = static_cast<std::size_t>(entity);
    if (index < sparse_.size() && sparse_[index] != 0) {
      Entity& stored = dense_[static_cast<std::size_t>(sparse_[index] - 1)];
      if (stored >= 0) {
        stored = ~stored;
        ++queuedRemovals_;
      }
    }
    queued_.push_back({entity, false});
  }
  void GrowSparse(std::size_t index);

  void Append(Entity entity) {
    const auto index = static_cast<std::size_t>(entity);
    if (index >= sparse_.size()) GrowSparse(index);
    if (sparse_[index] != 0) return;
    dense_.push_back(entity);
    sparse_[index] = static_cast<std::int32_t>(dense_.size());
  }

  // The last member takes the place of the erased one. A queued removal
  // leaves its entry in place, flipped negative, until the loop ends.
  void Erase(Entity entity) {
    const auto index = static_cast<std::size_t>(entity);
    if (index >= sparse_.size() || sparse_[index] == 0) return;
    const auto position = static_cast<std::size_t>(sparse_[index] - 1);
    const Entity last = dense_.back();
    dense_[position] = last;
    sparse_[static_cast<std::size_t>(last < 0 ? ~last : last)] = static_cast<std::int32_t>(position + 1);
    dense_.pop_back();
    sparse_[index] = 0;
  }

  std::vector<int> includedPools_;
  std::vector<int> excludedPools_;
  std::vector<MaskWord> include_;
  std::vector<MaskWord> exclude_;
  int singleWord_ = -1;
  std::vector<Entity> dense_;
  std::vector<std::int32_t> sparse_;  // entity -> position in dense_ + 1, 0 when absent
  std::vector<QueuedChange> queued_;
  int queuedRemovals_ = 0;
  int locks_ = 0;
};

static_assert(std::input_iterator<Filter::Iterator>);
static_assert(std::sentinel_for<Filter::Sentinel, Filter::Iterator>);

}  // namespace platform::ecs
