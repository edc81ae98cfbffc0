#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Shapes.h"

namespace platform {

// Broad phase: a uniform grid of cubic cells, hashed so that only occupied
// cells cost memory. Items are numbered by their place in the span given to
// Build. An item covering more than kMaxCellsPerItem cells is kept aside and
// checked against everything, so one huge box cannot flood the grid; items
// with non-finite bounds take part in nothing. Rebuilt from scratch on every
// Build, reusing its buffers, so a steady step allocates nothing. Between
// builds, an item that moves within its cells is updated in place, and one
// that moves to other cells is set aside (relocated) and met through a cell
// lookup, until so many are set aside that a Build is cheaper.
class SpatialGrid {
 public:
  static constexpr std::int64_t kMaxCellsPerItem = 64;
  static constexpr std::int64_t kMaxCellsPerQuery = 512;

  explicit SpatialGrid(float cellSize = 4.0f) { SetCellSize(cellSize); }

  // Takes effect at the next Build.
  void SetCellSize(float cellSize);
  [[nodiscard]] float CellSize() const { return cellSize_; }

  void Build(std::span<const Aabb> bounds);
  // Gives an item new bounds without a Build; returns false, changing
  // nothing, when a Build is due instead (the item changes between cells,
  // oversized and excluded, or too many items are set aside already).
  [[nodiscard]] bool Update(std::uint32_t item, const Aabb& box);
  [[nodiscard]] std::size_t ItemCount() const { return bounds_.size(); }

  // Calls visit(i, j) once for every pair of items whose bounds overlap.
  template <class Visit>
  void ForEachPair(Visit&& visit);

  // Calls visit(i) once for every item whose bounds overlap `region`, until it returns false.
  template <class Visit>
  void ForEachCandidate(const Aabb& region, Visit&& visit);

 private:
  struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
  };
  struct CellRange {
    Cell min;
    Cell max;
  };
  struct Entry {
    std::uint64_t key = 0;
    std::uint32_t item = 0;
  };
  // Relocated: in cells, but not the ones its entries were built for, which are skipped.
  enum class Placement : std::uint8_t { InCells, Relocated, Oversized, Excluded };

  [[nodiscard]] Cell CellOf(Vec3 point) const;
  [[nodiscard]] CellRange RangeOf(const Aabb& box) const { return {CellOf(box.min), CellOf(box.max)}; }
  [[nodiscard]] bool StaysInCells(const Aabb& box, const CellRange& range) const;
  [[nodiscard]] static std::int64_t CellCount(const CellRange& range, std::int64_t limit);
  [[nodiscard]] static std::uint64_t KeyOf(Cell cell);
  [[nodiscard]] std::size_t BucketOf(std::uint64_t key) const;
  // The pair is tested only in the first cell both cover, so it is seen once.
  [[nodiscard]] bool IsFirstSharedCell(std::uint32_t i, std::uint32_t j, std::uint64_t key) const;
  void NextStamp();
  // Calls visit(item) for every item in cells, not relocated, whose bounds overlap `box`, until it returns false.
  template <class Visit>
  bool ForEachBuiltInCells(const CellRange& range, const Aabb& box, Visit&& visit);

  float cellSize_ = 4.0f;
  float inverseCellSize_ = 0.25f;
  std::vector<Aabb> bounds_;
  std::vector<CellRange> ranges_;
  std::vector<Placement> placement_;
  std::vector<std::uint32_t> oversized_;
  std::vector<std::uint32_t> relocated_;
  std::vector<Entry> unsorted_;
  std::vector<Entry> entries_;  // grouped by bucket
  std::vector<std::uint32_t> bucketStart_;
  std::vector<std::uint32_t> cursor_;
  std::size_t bucketMask_ = 0;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

template <class Visit>
bool SpatialGrid::ForEachBuiltInCells(const CellRange& range, const Aabb& box, Visit&& visit) {
  NextStamp();
  for (std::int32_t z = range.min.z; z <= range.max.z; ++z) {
    for (std::int32_t y = range.min.y; y <= range.max.y; ++y) {
      for (std::int32_t x = range.min.x; x <= range.max.x; ++x) {
        const std::uint64_t key = KeyOf({x, y, z});
        const std::size_t bucket = BucketOf(key);
        for (std::uint32_t e = bucketStart_[bucket]; e < bucketStart_[bucket + 1]; ++e) {
          const Entry& entry = entries_[e];
          if (entry.key != key || stamps_[entry.item] == stamp_) continue;
          stamps_[entry.item] = stamp_;
          if (placement_[entry.item] != Placement::InCells) continue;
          if (bounds_[entry.item].Overlaps(box) && !visit(entry.item)) return false;
        }
      }
    }
  }
  return true;
}

template <class Visit>
void SpatialGrid::ForEachPair(Visit&& visit) {
  const std::size_t bucketCount = bucketStart_.empty() ? 0 : bucketStart_.size() - 1;
  for (std::size_t bucket = 0; bucket < bucketCount; ++bucket) {
    const std::uint32_t end = bucketStart_[bucket + 1];
    for (std::uint32_t a = bucketStart_[bucket]; a < end; ++a) {
      const Entry& first = entries_[a];
      if (placement_[first.item] != Placement::InCells) continue;
      for (std::uint32_t b = a + 1; b < end; ++b) {
        const Entry& second = entries_[b];
        if (second.key != first.key || placement_[second.item] != Placement::InCells ||
            !IsFirstSharedCell(first.item, second.item, first.key)) {
          continue;
        }
        if (bounds_[first.item].Overlaps(bounds_[second.item])) visit(first.item, second.item);
      }
    }
  }
  for (std::size_t r = 0; r < relocated_.size(); ++r) {
    const std::uint32_t moved = relocated_[r];
    ForEachBuiltInCells(ranges_[moved], bounds_[moved], [&](std::uint32_t other) {
      visit(moved, other);
      return true;
    });
    for (std::size_t s = r + 1; s < relocated_.size(); ++s) {
      if (bounds_[moved].Overlaps(bounds_[relocated_[s]])) visit(moved, relocated_[s]);
    }
  }
  for (const std::uint32_t big : oversized_) {
    for (std::uint32_t other = 0; other < bounds_.size(); ++other) {
      if (other == big || placement_[other] == Placement::Excluded) continue;
      if (placement_[other] == Placement::Oversized && other < big) continue;  // met from the other side
      if (bounds_[big].Overlaps(bounds_[other])) visit(big, other);
    }
  }
}

template <class Visit>
void SpatialGrid::ForEachCandidate(const Aabb& region, Visit&& visit) {
  if (!region.IsFinite() || bounds_.empty()) return;
  const CellRange range = RangeOf(region);
  if (CellCount(range, kMaxCellsPerQuery) > kMaxCellsPerQuery) {
    for (std::uint32_t item = 0; item < bounds_.size(); ++item) {
      if (placement_[item] != Placement::Excluded && bounds_[item].Overlaps(region) && !visit(item)) return;
    }
    return;
  }
  if (!ForEachBuiltInCells(range, region, visit)) return;
  for (const std::uint32_t moved : relocated_) {
    if (bounds_[moved].Overlaps(region) && !visit(moved)) return;
  }
  for (const std::uint32_t big : oversized_) {
    if (bounds_[big].Overlaps(region) && !visit(big)) return;
  }
}

}  // namespace platform
