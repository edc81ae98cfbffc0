/*
 * Finds overlapping boxes by sorting items into hashed grid cells, so that only items sharing a
 * cell are compared. Build turns each box into a cell range, writes one entry per covered cell and
 * groups the entries by bucket; the queries then walk those buckets and compare full keys, since
 * different cells can land in one bucket. Update changes an item's bounds without touching the
 * entries, which is why placement_ must say whether an item's entries still hold. Item numbers
 * index bounds_, ranges_, placement_ and stamps_ alike, and they stay valid until the next Build.
 */
#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

// Cell coordinates are kept within 21 bits each, so that a cell packs into one
// 64-bit key; objects beyond about a million cells from the origin share the
// outermost cells, which costs tests but never misses a pair.
constexpr std::int32_t kCellLimit = 1 << 20;

std::int32_t ClampedCell(float coordinate, float inverseCellSize) {
  constexpr float kLowest = -static_cast<float>(kCellLimit);
  constexpr float kHighest = static_cast<float>(kCellLimit - 1);
  // Clamping comes before the cast because converting a float outside the integer's range is
  // undefined. The upper limit is one lower so that the shifted coordinate still fits in 21 bits.
  const float scaled = std::clamp(coordinate * inverseCellSize, kLowest, kHighest);
  // Rounding down by hand: std::floor is a library call on the baseline instruction set.
  const auto truncated = static_cast<std::int32_t>(scaled);
  // The cast rounds toward zero, which is one too high for negative fractions: -0.25 becomes 0,
  // and since 0 > -0.25 the cell is -1. Whole numbers such as -2.0 stay as they are.
  return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
}

// Spreads the key's bits downwards, because BucketOf keeps only the low ones; unmixed, those would
// come from z alone in a small table.
std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9ULL;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

}  // namespace

void SpatialGrid::SetCellSize(float cellSize) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
    throw std::invalid_argument("The grid's cell size must be above 0");
  cellSize_ = cellSize;
  inverseCellSize_ = 1.0f / cellSize;
}

SpatialGrid::Cell SpatialGrid::CellOf(Vec3 point) const {
  return {ClampedCell(point.x, inverseCellSize_), ClampedCell(point.y, inverseCellSize_),
          ClampedCell(point.z, inverseCellSize_)};
}

std::int64_t SpatialGrid::CellCount(const CellRange& range, std::int64_t limit) {
  std::int64_t count = 1;
  for (const std::int64_t span : {static_cast<std::int64_t>(range.max.x) - range.min.x + 1,
                                  static_cast<std::int64_t>(range.max.y) - range.min.y + 1,
                                  static_cast<std::int64_t>(range.max.z) - range.min.z + 1}) {
    count *= span;
    // Stopping early also prevents overflow: a span can reach 2^21 cells, and three of those
    // multiplied would be 2^63, one more than the type holds. The result above the limit means
    // only "too many".
    if (count > limit) return limit + 1;
  }
  return count;
}

std::uint64_t SpatialGrid::KeyOf(Cell cell) {
  // Adding the limit makes the coordinate non-negative, from 0 to 2^21 - 1, so that the fields
  // cannot run into each other: z takes the lowest 21 bits, y the next and x those above.
  const auto field = [](std::int32_t coordinate) { return static_cast<std::uint64_t>(coordinate + kCellLimit); };
  return (field(cell.x) << 42) | (field(cell.y) << 21) | field(cell.z);
}

std::size_t SpatialGrid::BucketOf(std::uint64_t key) const { return static_cast<std::size_t>(Mix(key)) & bucketMask_; }

// The lowest cell two ranges share is the larger of their minimums on each axis. With minimums (0,
// 0, 0) and (1, -1, 0) that is (1, 0, 0), so the pair is skipped in the other cells it shares.
bool SpatialGrid::IsFirstSharedCell(std::uint32_t i, std::uint32_t j, std::uint64_t key) const {
  const Cell& a = ranges_[i].min;
  const Cell& b = ranges_[j].min;
  return KeyOf({std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}) == key;
}

// Gives a query a fresh number, so items it has met are recognised without clearing stamps_ each
// time. Zero means "not met"; when the counter wraps, old stamps could match again, so they are
// wiped and counting restarts at 1.
void SpatialGrid::NextStamp() {
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0U);
    stamp_ = 1;
  }
}

bool SpatialGrid::StaysInCells(const Aabb& box, const CellRange& range) const {
  // The test CellOf makes, without its rounding: most moves stay within their cells.
  const auto within = [this](float coordinate, std::int32_t cell) {
    const float scaled = coordinate * inverseCellSize_;
    // The outermost cells are refused because clamping puts coordinates there that lie outside the
    // cell; Update then works out the range in full. With a cell size of 4, cell 2 accepts 8 up to
    // but not including 12.
    return cell > -kCellLimit && cell < kCellLimit - 1 && scaled >= static_cast<float>(cell) &&
           scaled < static_cast<float>(cell + 1);
  };
  return within(box.min.x, range.min.x) && within(box.min.y, range.min.y) && within(box.min.z, range.min.z) &&
         within(box.max.x, range.max.x) && within(box.max.y, range.max.y) && within(box.max.z, range.max.z);
}

bool SpatialGrid::Update(std::uint32_t item, const Aabb& box) {
  if (item >= bounds_.size()) return false;
  const Placement was = placement_[item];
  if (!box.IsFinite()) {
    // An item that had finite bounds has entries or a place in a list, which only Build removes;
    // one already excluded has neither.
    if (was != Placement::Excluded) return false;
    bounds_[item] = box;
    return true;
  }
  if (was == Placement::InCells && StaysInCells(box, ranges_[item])) {
    bounds_[item] = box;
    return true;
  }
  const CellRange range = RangeOf(box);
  const bool oversized = CellCount(range, kMaxCellsPerItem) > kMaxCellsPerItem;
  // Each refusal comes before the first write, so a false result leaves the item as it was.
  if (oversized != (was == Placement::Oversized) || was == Placement::Excluded) return false;
  // An item already relocated skips this block, even if it returns to the cells it was built in;
  // it is therefore listed once. An oversized item just gets its new range and bounds.
  if (was == Placement::InCells) {
    const CellRange& built = ranges_[item];
    const auto same = [](const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (!same(range.min, built.min) || !same(range.max, built.max)) {
      // Past this many, looking each one up costs more than building again.
      if (relocated_.size() >= std::max<std::size_t>(16, bounds_.size() / 16)) return false;
      placement_[item] = Placement::Relocated;
      relocated_.push_back(item);
    }
  }
  ranges_[item] = range;
  bounds_[item] = box;
  return true;
}

void SpatialGrid::Build(std::span<const Aabb> bounds) {
  bounds_.assign(bounds.begin(), bounds.end());
  const std::size_t count = bounds_.size();
  ranges_.resize(count);
  placement_.resize(count);
  stamps_.assign(count, 0U);
  stamp_ = 0;
  oversized_.clear();
  relocated_.clear();
  // This is the cap Update enforces, so its push_back does not have to grow the vector.
  relocated_.reserve(std::max<std::size_t>(16, count / 16));
  unsorted_.clear();

  for (std::uint32_t item = 0; item < count; ++item) {
    const Aabb& box = bounds_[item];
    if (!box.IsFinite()) {
      placement_[item] = Placement::Excluded;
      continue;
    }
    const CellRange range = RangeOf(box);
    ranges_[item] = range;
    if (CellCount(range, kMaxCellsPerItem) > kMaxCellsPerItem) {
      placement_[item] = Placement::Oversized;
      oversized_.push_back(item);
      continue;
    }
    placement_[item] = Placement::InCells;
    for (std::int32_t z = range.min.z; z <= range.max.z; ++z) {
      for (std::int32_t y = range.min.y; y <= range.max.y; ++y) {
        for (std::int32_t x = range.min.x; x <= range.max.x; ++x) unsorted_.push_back({KeyOf({x, y, z}), item});
      }
    }
  }

  // Counting sort of the entries by bucket: linear, and equal keys end up side by side within a bucket.
  std::size_t bucketCount = 16;
  while (bucketCount < unsorted_.size() * 2) bucketCount *= 2;
  bucketMask_ = bucketCount - 1;
  bucketStart_.assign(bucketCount + 1, 0U);
  // Counts go one slot to the right, so the running sum below turns them into starts: counts 2, 0,
  // 1 become 0, 2, 2, 3. The extra last slot lets the final bucket find its end like the others.
  for (const Entry& entry : unsorted_) ++bucketStart_[BucketOf(entry.key) + 1];
  for (std::size_t bucket = 0; bucket < bucketCount; ++bucket) bucketStart_[bucket + 1] += bucketStart_[bucket];
  entries_.resize(unsorted_.size());
  // The copy advances as entries are placed, leaving bucketStart_ intact for the queries.
  cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (const Entry& entry : unsorted_) entries_[cursor_[BucketOf(entry.key)]++] = entry;
}

}  // namespace platform
