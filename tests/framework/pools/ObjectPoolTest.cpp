/*
 * Drives BXObjectPool with plain integers whose step callbacks write to a journal, so the order of
 * get, release and destroy can be compared as text. The tests cover reuse order, the idle limit,
 * clearing, dead elements and failed creation. The last two turn to BXMulticast and check that
 * combining keeps earlier handlers and that a list can be replaced while it is being called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/pools/BXMulticast.h"
#include "framework/pools/BXObjectPool.h"

namespace brevix::pools_test {
namespace {

// Elements are numbers; a negative one reads as destroyed elsewhere.
class ObjectPoolTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, so a pool built from them must not outlive it; the tests
  // keep their pools local. Creation hands out 0, 1, 2 and so on without a journal entry. At
  // failAt it returns -1 and does not advance, so later creations fail too, and alive rejects -1
  // for being negative.
  BXObjectPool<int>::Steps Steps() {
    return {
        .create = [this] { return next_ == failAt ? -1 : next_++; },
        .get = [this](int& e) { journal.push_back("get " + std::to_string(e)); },
        .release = [this](int& e) { journal.push_back("release " + std::to_string(e)); },
        .destroy = [this](int& e) { journal.push_back("destroy " + std::to_string(e)); },
        .alive = [this](const int& e) { return e >= 0 && !dead.contains(e); },
    };
  }

  std::vector<std::string> journal;
  std::set<int> dead;
  // next_ starts at 0 and climbs, so -100 means that creation does not fail unless a test sets
  // this.
  int failAt = -100;

 private:
  int next_ = 0;
};

TEST_F(ObjectPoolTest, TakesTheLastReleasedFirstAndCreatesWhenNoneIsIdle) {
  BXObjectPool<int> pool(Steps(), true, 4, 10);
  EXPECT_EQ(pool.CountAll(), 0) << "nothing is made up front";
  const int a = pool.Get();
  const int b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 2) << "a new one once the idle store is empty";
  EXPECT_EQ(pool.CountAll(), 3);
  // After 0 and 1 are released in that order, 1 is on top and comes out first, then 0; with
  // nothing idle left, the third call creates 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"get 0", "get 1", "release 0", "release 1", "get 1", "get 0", "get 2"}));
}

TEST_F(ObjectPoolTest, KeepsAtMostMaxSizeIdleAndDestroysTheRest) {
  BXObjectPool<int> pool(Steps(), true, 10, 10);
  std::vector<int> live;
  for (int i = 0; i < 12; ++i) live.push_back(pool.Get());
  journal.clear();
  for (int e : live) pool.Release(e);
  EXPECT_EQ(pool.CountInactive(), 10);
  EXPECT_EQ(pool.CountAll(), 10);
  // Twelve releases plus two destructions make 14 entries. The first ten releases fill indexes 0
  // to 9; elements 10 and 11 then each add a release followed by a destroy.
  ASSERT_EQ(journal.size(), 14u);
  EXPECT_EQ(journal[10], "release 10") << "the release step runs first";
  EXPECT_EQ(journal[11], "destroy 10");
  EXPECT_EQ(journal.back(), "destroy 11");
}

TEST_F(ObjectPoolTest, ClearDestroysTheIdleOnesAndForgetsTheCount) {
  BXObjectPool<int> pool(Steps(), false, 0, 5);
  const int a = pool.Get();
  const int b = pool.Get();
  const int c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  journal.clear();
  pool.Clear();
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy 0", "destroy 1"})) << "the live one is not touched";
  EXPECT_EQ(pool.CountInactive(), 0);
  // The total drops to 0 although element 2 is still out: clearing resets the count instead of
  // subtracting the two it destroyed.
  EXPECT_EQ(pool.CountAll(), 0);
  EXPECT_FALSE(pool.CollectionCheck());
  EXPECT_EQ(c, 2);
}

TEST_F(ObjectPoolTest, RefusesAMaxSizeBelowOne) {
  for (const int maxSize : {0, -3}) {
    EXPECT_THROW(BXObjectPool<int>(Steps(), true, 10, maxSize), std::invalid_argument) << maxSize;
  }
}

TEST_F(ObjectPoolTest, NeverHandsOutAnIdleElementDestroyedElsewhere) {
  BXObjectPool<int> pool(Steps(), true, 10, 10);
  const int a = pool.Get();
  const int b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  dead.insert(b);
  // Element 1 was released last and would be next, but it is dead, so the pool drops it and hands
  // out 0. The total goes from 2 to 1.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.CountAll(), 1) << "the destroyed one no longer counts";
  dead.insert(a);
  EXPECT_EQ(pool.Get(), 2);
}

TEST_F(ObjectPoolTest, AFailedCreateIsHandedBackWithoutTheGetStep) {
  // The first number to be created is 0, so the very first creation fails.
  failAt = 0;
  BXObjectPool<int> pool(Steps(), true, 10, 10);
  EXPECT_EQ(pool.Get(), -1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(pool.CountAll(), 0);
}

TEST(MulticastTest, StartsWithOneEmptyHandlerAndKeepsEarlierHandlersWhenCombined) {
  BXMulticast<int> owner;
  EXPECT_EQ(owner.Count(), 1u);
  owner(1);

  std::vector<std::string> calls;
  owner = owner + [&](int v) { calls.push_back("a" + std::to_string(v)); };
  owner = owner + [&](int v) { calls.push_back("b" + std::to_string(v)); };
  owner(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
  // The empty handler from construction stays in the list, which makes three with the two added.
  EXPECT_EQ(owner.Count(), 3u);
}

TEST(MulticastTest, AHandlerReplacingTheOwnersListDoesNotDisturbTheRunningCall) {
  BXMulticast<> owner;
  int later = 0;
  int replacements = 0;
  // The first handler replaces the list that is being walked. The old second handler still runs,
  // which gives later its first increment; the new handler waits for the next call, which raises
  // it to 2 and leaves replacements at 1.
  owner += [&] {
    ++replacements;
    owner = BXMulticast<>() + [&] { ++later; };
  };
  owner += [&] { ++later; };
  owner();
  EXPECT_EQ(replacements, 1);
  EXPECT_EQ(later, 1) << "the call walked the list it started on";
  owner();
  EXPECT_EQ(later, 2);
  EXPECT_EQ(replacements, 1);
}

}  // namespace
}  // namespace brevix::pools_test
