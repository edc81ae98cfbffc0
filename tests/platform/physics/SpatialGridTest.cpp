/*
 * Compares SpatialGrid with brute force over the same boxes. MixedBounds makes the input, the grid
 * reports pairs or the items in a region, and the answers must match a plain Overlaps loop with no
 * duplicates. The parameterised tests repeat this for several cell sizes, after a fresh Build and
 * after Update calls that fall back on Build when refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/SpatialGrid.h"

namespace platform {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// The grid may report a pair in either order, while BruteForcePairs stores the smaller index
// first; this brings both to the same form.
Pair Ordered(std::uint32_t a, std::uint32_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

// Small boxes, a few that span many cells, one with a non-finite corner and a
// few far from the origin, where cell coordinates are clamped.
std::vector<Aabb> MixedBounds(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> position(-30.0f, 30.0f);
  std::uniform_real_distribution<float> extent(0.05f, 3.0f);
  std::vector<Aabb> bounds;
  for (int i = 0; i < 400; ++i) {
    // Scaling y by 0.2 squeezes the centres into -6 to 6, which makes the small boxes overlap more
    // often. The order in which the arguments draw their numbers is up to the compiler, which does
    // no harm because expected results are computed from the same boxes.
    const Vec3 center(position(random), position(random) * 0.2f, position(random));
    const Vec3 half(extent(random), extent(random), extent(random));
    bounds.push_back({center - half, center + half});
  }
  // At a cell size of 0.5 this box spans about 160 cells per axis, some four million in total, so
  // it stands for items too large to be listed cell by cell.
  bounds.push_back({Vec3(-40.0f), Vec3(40.0f)});
  bounds.push_back({Vec3(-5.0f, -1.0f, -60.0f), Vec3(5.0f, 1.0f, 60.0f)});
  bounds.push_back({Vec3(0.0f), Vec3(std::numeric_limits<float>::quiet_NaN())});
  bounds.push_back({Vec3(1e9f), Vec3(1e9f + 1e3f)});
  // Floats near 1e9 are 64 apart, so adding 10 changes nothing and this box shares its lower
  // corner with the one before. They form an overlapping pair far from the origin.
  bounds.push_back({Vec3(1e9f + 10.0f), Vec3(1e9f + 2e3f)});
  bounds.push_back({Vec3(-1e9f), Vec3(-1e9f + 1.0f)});
  return bounds;
}

// Visits each pair of different indices once with i < j, and uses the same Overlaps as the region
// tests, so a box with a NaN corner is judged by one rule throughout.
std::set<Pair> BruteForcePairs(const std::vector<Aabb>& bounds) {
  std::set<Pair> pairs;
  for (std::uint32_t i = 0; i < bounds.size(); ++i) {
    for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
      if (bounds[i].Overlaps(bounds[j])) pairs.insert({i, j});
    }
  }
  return pairs;
}

class SpatialGridTest : public ::testing::TestWithParam<float> {};

TEST_P(SpatialGridTest, FindsEveryOverlappingPairExactlyOnce) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const std::vector<Aabb> bounds = MixedBounds(seed);
    SpatialGrid grid(GetParam());
    grid.Build(bounds);
    // Pairs are kept in a vector first because a set would hide duplicates; the size comparison
    // below reveals them.
    std::vector<Pair> seen;
    grid.ForEachPair([&](std::uint32_t i, std::uint32_t j) { seen.push_back(Ordered(i, j)); });
    const std::set<Pair> unique(seen.begin(), seen.end());
    EXPECT_EQ(unique.size(), seen.size()) << "a pair was reported twice";
    EXPECT_EQ(unique, BruteForcePairs(bounds));
  }
}

TEST_P(SpatialGridTest, RegionQueriesFindEveryOverlappingItemOnce) {
  const std::vector<Aabb> bounds = MixedBounds(11);
  SpatialGrid grid(GetParam());
  grid.Build(bounds);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> position(-35.0f, 35.0f);
  std::uniform_real_distribution<float> extent(0.0f, 8.0f);
  for (int query = 0; query < 200; ++query) {
    const Vec3 center(position(random), position(random) * 0.2f, position(random));
    // The first region is 1000 wide, far more cells than there are items at small cell sizes. It
    // still leaves out the boxes near 1e9.
    const Vec3 half = query == 0 ? Vec3(500.0f) : Vec3(extent(random), extent(random), extent(random));
    const Aabb region{center - half, center + half};
    std::vector<std::uint32_t> seen;
    // Returning true asks for the next item. Despite the name, what arrives is compared unfiltered
    // with the exact overlaps, so a near miss fails the test.
    grid.ForEachCandidate(region, [&](std::uint32_t item) {
      seen.push_back(item);
      return true;
    });
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
      if (bounds[i].Overlaps(region)) expected.push_back(i);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected) << "query " << query;
  }
}

// Items move between builds: some within their cells, some to other cells
// (set aside), some from small to oversized or out of the finite world, which
// the grid refuses so that the caller builds again.
TEST_P(SpatialGridTest, UpdatesBetweenBuildsFindTheSamePairsAndItemsAsABuild) {
  std::vector<Aabb> bounds = MixedBounds(21);
  SpatialGrid grid(GetParam());
  grid.Build(bounds);
  std::mt19937 random(9);
  std::uniform_real_distribution<float> nudge(-1.5f, 1.5f);
  // Both ends of this distribution are included, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, bounds.size() - 1);
  int refused = 0;
  for (int round = 0; round < 40; ++round) {
    for (int move = 0; move < 12; ++move) {
      const std::size_t item = pick(random);
      Aabb moved = bounds[item];
      // True for the first move of rounds 3, 13, 23 and 33, which gives four attempts to grow an
      // item to 200 per axis.
      if (move == 0 && round % 10 == 3) {
        moved.max = moved.min + Vec3(200.0f);  // now oversized
      } else {
        const Vec3 offset(nudge(random), nudge(random) * 0.2f, nudge(random));
        moved = {moved.min + offset, moved.max + offset};
      }
      // Stored before Update is called, so that a rebuild after a refusal already contains the
      // moved box.
      bounds[item] = moved;
      if (!grid.Update(static_cast<std::uint32_t>(item), moved)) {
        ++refused;
        grid.Build(bounds);
      }
    }
    std::vector<Pair> seen;
    grid.ForEachPair([&](std::uint32_t i, std::uint32_t j) { seen.push_back(Ordered(i, j)); });
    const std::set<Pair> unique(seen.begin(), seen.end());
    // ASSERT ends the test at the first bad round, because the grid's state carries over and later
    // rounds would fail along with it.
    ASSERT_EQ(unique.size(), seen.size()) << "a pair was reported twice in round " << round;
    ASSERT_EQ(unique, BruteForcePairs(bounds)) << "round " << round;

    const Aabb region{Vec3(nudge(random) * 10.0f, -2.0f, nudge(random) * 10.0f), Vec3(0.0f)};
    // The corner lies up to 15 from the origin in x and z, and the query extends 9 by 4 by 9 from
    // there.
    const Aabb query{region.min, region.min + Vec3(9.0f, 4.0f, 9.0f)};
    std::vector<std::uint32_t> found;
    grid.ForEachCandidate(query, [&](std::uint32_t item) {
      found.push_back(item);
      return true;
    });
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
      if (bounds[i].Overlaps(query)) expected.push_back(i);
    }
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << "round " << round;
  }
  EXPECT_GT(refused, 0) << "the oversized moves must have been refused";
}

// The random boxes are 0.1 to 6 wide, so these sizes go from many cells per box to many boxes per
// cell.
INSTANTIATE_TEST_SUITE_P(CellSizes, SpatialGridTest, ::testing::Values(0.5f, 4.0f, 25.0f));

TEST(SpatialGridStopTest, RegionQueryStopsWhenTheVisitorSaysSo) {
  std::vector<Aabb> bounds(10, Aabb{Vec3(0.0f), Vec3(1.0f)});
  SpatialGrid grid;
  grid.Build(bounds);
  int visits = 0;
  // The visitor returns true for visits 1 and 2 and false on the third, so the other seven
  // matching boxes must not be visited.
  grid.ForEachCandidate({Vec3(0.0f), Vec3(1.0f)}, [&](std::uint32_t) { return ++visits < 3; });
  EXPECT_EQ(visits, 3);
}

TEST(SpatialGridStopTest, RejectsACellSizeThatIsNotPositive) {
  EXPECT_THROW(SpatialGrid(0.0f), std::invalid_argument);
  EXPECT_THROW(SpatialGrid(-1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace platform
