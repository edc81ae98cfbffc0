/*
 * Builds a filter's masks, answers membership queries and applies the changes queued during
 * iteration. The dense array holds the members and the sparse one maps an entity to its position
 * plus one, so the two must change together.
 */
#include "platform/ecs/Filter.h"

#include <algorithm>
#include <utility>

namespace platform::ecs {

namespace {
constexpr std::size_t kQueuedChangesReserve = 64;

std::vector<EntityTable::MaskWord> BitsOf(const std::vector<int>& pools, int maskWords) {
  std::vector<EntityTable::MaskWord> words(static_cast<std::size_t>(maskWords), 0);
  for (const int pool : pools) {
    words[static_cast<std::size_t>(pool / EntityTable::kBitsPerWord)] |= EntityTable::MaskWord{1}
                                                                         << (pool % EntityTable::kBitsPerWord);
  }
  return words;
}
}  // namespace

Filter::Filter(std::vector<int> includedPools, std::vector<int> excludedPools, int maskWords, int capacity)
    : includedPools_(std::move(includedPools)),
      excludedPools_(std::move(excludedPools)),
      include_(BitsOf(includedPools_, maskWords)),
      exclude_(BitsOf(excludedPools_, maskWords)) {
  for (std::size_t w = 0; w < include_.size(); ++w) {
    if (include_[w] == 0 && exclude_[w] == 0) continue;
    // The first used word is recorded and a second turns the value into -2, which later words
    // cannot undo; -1 would look like "none yet". The line after the loop folds -2 into -1.
    singleWord_ = singleWord_ == -1 ? static_cast<int>(w) : -2;
  }
  if (singleWord_ < 0) singleWord_ = -1;
  dense_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
  sparse_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
  queued_.reserve(kQueuedChangesReserve);
}

bool Filter::Contains(Entity entity) const {
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(entity));
  // A negative id becomes a huge index and fails the range test. An entry flipped negative by a
  // queued removal counts as absent.
  return index < sparse_.size() && sparse_[index] != 0 && dense_[static_cast<std::size_t>(sparse_[index] - 1)] >= 0;
}

std::optional<Entity> Filter::First() const {
  for (const Entity entity : dense_) {
    if (entity >= 0) return entity;
  }
  return std::nullopt;
}

void Filter::Unlock() {
  if (--locks_ > 0 || queued_.empty()) return;
  // Append and Erase bypass the queue, and order matters: an entity removed and then added again
  // is erased first and ends up last in the dense array.
  for (const QueuedChange& change : queued_) {
    if (change.add) {
      Append(change.entity);
    } else {
      Erase(change.entity);
    }
  }
  queued_.clear();
  queuedRemovals_ = 0;
}

// Doubling keeps rising ids cheap, while index + 1 covers a jump: size 4 and index 9 give 10.
void Filter::GrowSparse(std::size_t index) { sparse_.resize(std::max(index + 1, sparse_.size() * 2), 0); }

}  // namespace platform::ecs
