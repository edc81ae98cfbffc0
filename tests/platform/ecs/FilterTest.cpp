/*
 * Checks which entities a filter holds as components come and go, and what happens when they
 * change while the filter is being iterated. Adding or deleting through a pool, or deleting an
 * entity, updates the filters of the world; a filter under iteration is locked and takes up the
 * changes when its outermost loop ends, while the others follow at once. The tests write entity
 * ids as literals, which works because a fresh world counts up from 0 and hands freed ids out
 * again. The last test repeats the matching with enough pools to need a second mask word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/World.h"

namespace platform::ecs {
namespace {

struct A {
  int value = 0;
};
struct B {
  int value = 0;
};
struct Excluded {};

// Keeps the filter's own storage order, so a test comparing this result directly also pins that
// order. The loop locks the filter while it runs.
std::vector<Entity> Members(Filter& filter) {
  std::vector<Entity> members;
  for (const Entity entity : filter) members.push_back(entity);
  return members;
}

std::vector<Entity> Sorted(std::vector<Entity> entities) {
  std::sort(entities.begin(), entities.end());
  return entities;
}

class FilterTest : public ::testing::Test {
 protected:
  // Components are added one at a time, so a filter that already exists sees the entity in
  // between: with all three flags set it matches A and B first and leaves again when Excluded
  // arrives.
  Entity Spawn(bool withA, bool withB, bool excluded = false) {
    const Entity entity = world.NewEntity();
    if (withA) as.Add(entity);
    if (withB) bs.Add(entity);
    if (excluded) excludedPool.Add(entity);
    return entity;
  }

  // The world has to be declared before the pool references, because members are initialised in
  // order and each reference is obtained from it.
  World world;
  Pool<A>& as = world.GetPool<A>();
  Pool<B>& bs = world.GetPool<B>();
  Pool<Excluded>& excludedPool = world.GetPool<Excluded>();
};

TEST_F(FilterTest, HoldsEntitiesWithEveryIncludedAndNoExcludedComponent) {
  // Built while the world is empty, so the members below all arrive through later component
  // changes.
  Filter& filter = world.Filter<A, B>().Exc<Excluded>().End();
  const Entity both = Spawn(true, true);
  Spawn(true, false);
  Spawn(false, true);
  const Entity blocked = Spawn(true, true, true);
  EXPECT_EQ(Members(filter), std::vector<Entity>{both});

  // The list goes from {both} to {both, blocked} when the exclusion is lifted, to {blocked} when
  // the other entity gains it, and to nothing when B is taken away.
  excludedPool.Del(blocked);
  EXPECT_EQ(Members(filter), (std::vector<Entity>{both, blocked}));
  excludedPool.Add(both);
  EXPECT_EQ(Members(filter), std::vector<Entity>{blocked});
  bs.Del(blocked);
  EXPECT_TRUE(filter.Empty());
}

TEST_F(FilterTest, AFilterBuiltLateHoldsTheEntitiesThatAlreadyMatch) {
  // The ids run from 0 to 4. Entity 1 lacks B, 3 is excluded and 4 is deleted before the filter
  // exists, which leaves 0 and 2.
  const Entity first = Spawn(true, true);
  Spawn(true, false);
  const Entity third = Spawn(true, true);
  Spawn(true, true, true);
  world.DelEntity(Spawn(true, true));

  Filter& filter = world.Filter<A, B>().Exc<Excluded>().End();
  EXPECT_EQ(Members(filter), (std::vector<Entity>{first, third}));
  EXPECT_EQ(filter.Count(), 2);
  EXPECT_EQ(filter.First(), first);
}

TEST_F(FilterTest, DeletedEntitiesLeaveEveryFilter) {
  Filter& ab = world.Filter<A, B>().End();
  Filter& b = world.Filter<B>().End();
  Filter& notExcluded = world.Filter<A>().Exc<Excluded>().End();
  const Entity entity = Spawn(true, true);
  world.DelEntity(entity);
  EXPECT_TRUE(ab.Empty());
  EXPECT_TRUE(b.Empty());
  EXPECT_TRUE(notExcluded.Empty());
}

TEST_F(FilterTest, RemovalMovesTheLastMemberIntoTheGap) {
  Filter& filter = world.Filter<A>().End();
  for (int i = 0; i < 5; ++i) Spawn(true, false);
  // Members 0 1 2 3 4 become 0 4 2 3, so removal does not keep the order. Entity 1 loses its only
  // component and dies with it, which is why the next Spawn gets id 1 and appends it at the end.
  as.Del(1);
  EXPECT_EQ(Members(filter), (std::vector<Entity>{0, 4, 2, 3}));
  Spawn(true, false);
  EXPECT_EQ(Members(filter), (std::vector<Entity>{0, 4, 2, 3, 1}));
}

TEST_F(FilterTest, FiltersAreSharedPerMask) {
  Filter& ab = world.Filter<A, B>().End();
  // Neither the order of the types nor naming one twice makes a new filter. The extra parentheses
  // keep the comma of the template arguments from splitting the macro's arguments.
  EXPECT_EQ((&world.Filter<B, A>().End()), &ab);
  EXPECT_EQ((&world.Filter<A>().Inc<B, A>().End()), &ab);
  Filter& withExclusion = world.Filter<A, B>().Exc<Excluded>().End();
  EXPECT_NE(&withExclusion, &ab);
  EXPECT_EQ(&world.Filter<B>().Exc<Excluded>().Inc<A>().End(), &withExclusion);
  // Five requests, two masks: A with B, and the same with Excluded left out.
  EXPECT_EQ(world.GetFiltersCount(), 2);
}

TEST_F(FilterTest, AComponentCannotBeBothIncludedAndExcluded) {
  EXPECT_THROW(((void)world.Filter<A, B>().Exc<A>().End()), std::logic_error);
}

TEST_F(FilterTest, AFilterOnUnusedTypesMakesTheirPools) {
  // A type local to this test cannot have had a pool made elsewhere, and FindPool makes none
  // itself, so the pool must come from the filter.
  struct Unused {};
  (void)world.Filter<Unused>().End();
  EXPECT_NE(world.FindPool<Unused>(), nullptr);
}

// Changes made while a filter is iterated: what the loop visits and what the
// filter holds afterwards. The world starts with entities 0..4 holding A and B,
// and entity 5 holding A, B and Excluded; the change runs on the first visit.
struct IterationCase {
  // Becomes part of the test's name, so it has to be unique and free of spaces.
  std::string name;
  std::function<void(World&, Entity visited)> change;
  // In the order of the visits, including the entity whose visit made the change.
  std::vector<Entity> visited;
  std::vector<Entity> membersAfter;  // sorted
};

void PrintTo(const IterationCase& testCase, std::ostream* out) { *out << testCase.name; }

class IterationChangeTest : public ::testing::TestWithParam<IterationCase> {};

TEST_P(IterationChangeTest, ChangesReachTheFilterAfterTheLoop) {
  World world;
  for (int i = 0; i < 6; ++i) {
    const Entity entity = world.NewEntity();
    world.GetPool<A>().Add(entity);
    world.GetPool<B>().Add(entity);
    if (i == 5) world.GetPool<Excluded>().Add(entity);
  }
  Filter& filter = world.Filter<A, B>().Exc<Excluded>().End();

  std::vector<Entity> visited;
  for (const Entity entity : filter) {
    // The change runs before the visit is recorded, so the first entity is listed even if the
    // change deletes it.
    if (visited.empty()) GetParam().change(world, entity);
    visited.push_back(entity);
    EXPECT_TRUE(filter.IsLocked());
  }
  EXPECT_FALSE(filter.IsLocked());
  EXPECT_EQ(visited, GetParam().visited);
  // Sorted because removal fills gaps with the last member and so can leave the ids out of order.
  EXPECT_EQ(Sorted(Members(filter)), GetParam().membersAfter);
  EXPECT_EQ(filter.Count(), static_cast<int>(GetParam().membersAfter.size()));
  for (const Entity entity : GetParam().membersAfter) EXPECT_TRUE(filter.Contains(entity));
}

// The cases share one rule: a member that stops matching before its turn is skipped, and an entity
// that starts to match during the loop is not visited but is a member afterwards.
INSTANTIATE_TEST_SUITE_P(
    Filters, IterationChangeTest,
    ::testing::Values(
        IterationCase{"NothingChanges", [](World&, Entity) {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        IterationCase{"DeleteAnIncludedComponentOfTheVisitedEntity",
                      [](World& w, Entity e) { w.GetPool<B>().Del(e); },
                      {0, 1, 2, 3, 4},
                      {1, 2, 3, 4}},
        IterationCase{
            "DeleteTheVisitedEntity", [](World& w, Entity e) { w.DelEntity(e); }, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
        IterationCase{"DeleteAnIncludedComponentOfALaterMember",
                      [](World& w, Entity) { w.GetPool<A>().Del(3); },
                      {0, 1, 2, 4},
                      {0, 1, 2, 4}},
        IterationCase{"AddTheExcludedComponentToALaterMember",
                      [](World& w, Entity) { w.GetPool<Excluded>().Add(2); },
                      {0, 1, 3, 4},
                      {0, 1, 3, 4}},
        IterationCase{"DeleteALaterMember", [](World& w, Entity) { w.DelEntity(4); }, {0, 1, 2, 3}, {0, 1, 2, 3}},
        IterationCase{"RemoveTheExclusionOfAnEntity",
                      [](World& w, Entity) { w.GetPool<Excluded>().Del(5); },
                      {0, 1, 2, 3, 4},
                      {0, 1, 2, 3, 4, 5}},
        IterationCase{"MakeANewMatchingEntity",
                      [](World& w, Entity) {
                        // Ids 0 to 5 are in use, so this is entity 6. It matches once B is added,
                        // too late for this loop.
                        const Entity entity = w.NewEntity();
                        w.GetPool<A>().Add(entity);
                        w.GetPool<B>().Add(entity);
                      },
                      {0, 1, 2, 3, 4},
                      {0, 1, 2, 3, 4, 6}},
        IterationCase{"DeleteALaterMemberAndReuseItsIdForANewMatch",
                      [](World& w, Entity) {
                        // The freed id comes straight back, so 3 matches again before the loop
                        // reaches it. It now stands for another entity and must not be visited in
                        // the old one's place.
                        w.DelEntity(3);
                        const Entity entity = w.NewEntity();
                        EXPECT_EQ(entity, 3);
                        w.GetPool<A>().Add(entity);
                        w.GetPool<B>().Add(entity);
                      },
                      {0, 1, 2, 4},
                      {0, 1, 2, 3, 4}},
        IterationCase{"TakeAComponentOffALaterMemberAndPutItBack",
                      [](World& w, Entity) {
                        // Entity 1 survives because it still holds A. Its visit is lost even
                        // though it matches again by the time its turn comes.
                        w.GetPool<B>().Del(1);
                        w.GetPool<B>().Add(1);
                      },
                      {0, 2, 3, 4},
                      {0, 1, 2, 3, 4}},
        IterationCase{"TakeAComponentOffTheVisitedEntityAndPutItBack",
                      [](World& w, Entity e) {
                        // The visit is already under way and is not lost; the removal and the
                        // return cancel out in the final list.
                        w.GetPool<A>().Del(e);
                        w.GetPool<A>().Add(e);
                      },
                      {0, 1, 2, 3, 4},
                      {0, 1, 2, 3, 4}},
        IterationCase{"ExcludeALaterMemberAndLiftItAgain",
                      [](World& w, Entity) {
                        w.GetPool<Excluded>().Add(2);
                        w.GetPool<Excluded>().Del(2);
                      },
                      {0, 1, 3, 4},
                      {0, 1, 2, 3, 4}},
        IterationCase{"AddAndDeleteAnEntityWithinTheLoop",
                      [](World& w, Entity) {
                        // Joins and leaves within the same loop, so the waiting changes must not
                        // leave a dead id behind.
                        const Entity entity = w.NewEntity();
                        w.GetPool<A>().Add(entity);
                        w.GetPool<B>().Add(entity);
                        w.DelEntity(entity);
                      },
                      {0, 1, 2, 3, 4},
                      {0, 1, 2, 3, 4}},
        IterationCase{"DeleteEveryMember",
                      [](World& w, Entity) {
                        // Only the visit to 0 that made the change is recorded, since 1 to 4 are
                        // dead before their turn.
                        for (Entity e = 0; e < 5; ++e) w.DelEntity(e);
                      },
                      {0},
                      {}}),
    [](const ::testing::TestParamInfo<IterationCase>& info) { return info.param.name; });

TEST_F(FilterTest, NestedLoopsApplyChangesWhenTheOutermostEnds) {
  Filter& filter = world.Filter<A>().End();
  for (int i = 0; i < 3; ++i) Spawn(true, false);
  int innerVisits = 0;
  for (const Entity outer : filter) {
    for (const Entity inner : filter) {
      ++innerVisits;
      // Each outer round deletes its own entity, so the inner loops visit 3, then 2, then 1
      // entities, although the filter's list is not yet brought up to date.
      if (inner == outer) as.Del(inner);
    }
    // The end of the inner loop must not release the lock that the outer loop still holds.
    EXPECT_TRUE(filter.IsLocked());
  }
  EXPECT_EQ(innerVisits, 3 + 2 + 1);
  EXPECT_TRUE(filter.Empty());
  EXPECT_EQ(world.GetAliveEntitiesCount(), 0);
}

TEST_F(FilterTest, OnlyTheIteratedFilterDefersItsChanges) {
  Filter& iterated = world.Filter<A>().End();
  Filter& other = world.Filter<B>().End();
  Spawn(true, true);
  Spawn(true, true);
  for (const Entity entity : iterated) {
    bs.Del(entity);
    // Nobody iterates this filter, so it drops the entity at once. The entity stays alive and in
    // the iterated filter because it still holds A.
    EXPECT_FALSE(other.Contains(entity));
  }
  EXPECT_TRUE(other.Empty());
  EXPECT_EQ(iterated.Count(), 2);
}

TEST_F(FilterTest, ALoopLeftEarlyReleasesItsLock) {
  Filter& filter = world.Filter<A>().End();
  for (int i = 0; i < 3; ++i) Spawn(true, false);
  for (const Entity entity : filter) {
    as.Del(entity);
    // After a break only destructors run, so the release of the lock has to come from one.
    // Applying the waiting removal turns 0 1 2 into 2 1.
    break;
  }
  EXPECT_FALSE(filter.IsLocked());
  EXPECT_EQ(Members(filter), (std::vector<Entity>{2, 1}));
}

template <int K>
struct Tag {};

// Past 64 pools an entity's mask spans two words; a filter whose pools fall in
// both is matched word by word, one whose pools fall in one word by that word.
TEST(WideFilterTest, FiltersOverPoolsInBothMaskWordsKeepTheirMembers) {
  World world;
  // The comma fold runs from left to right, so pools are made in the order of K: Tag<0> to Tag<63>
  // fill the first mask word and Tag<64> to Tag<69> begin the second.
  [&]<int... K>(std::integer_sequence<int, K...>) { (world.GetPool<Tag<K>>(), ...); }
  (std::make_integer_sequence<int, 70>{});
  ASSERT_EQ(world.GetPoolsCount(), 70);
  // This one needs Tag<1> from the first word and Tag<66> from the second, so a match in one word
  // alone must not be enough.
  Filter& spanning = world.Filter<Tag<1>, Tag<66>>().Exc<Tag<67>>().End();
  Filter& high = world.Filter<Tag<65>>().Exc<Tag<68>>().End();
  // The included type lies in the first word and the excluded one in the second.
  Filter& low = world.Filter<Tag<2>>().Exc<Tag<69>>().End();

  const Entity entity = world.NewEntity();
  world.GetPool<Tag<1>>().Add(entity);
  world.GetPool<Tag<65>>().Add(entity);
  world.GetPool<Tag<2>>().Add(entity);
  EXPECT_FALSE(spanning.Contains(entity));
  EXPECT_TRUE(high.Contains(entity));
  EXPECT_TRUE(low.Contains(entity));

  world.GetPool<Tag<66>>().Add(entity);
  EXPECT_TRUE(spanning.Contains(entity));
  // Adds the excluded type of each filter in turn, and each must drop the entity on a bit in the
  // second word.
  world.GetPool<Tag<67>>().Add(entity);
  world.GetPool<Tag<68>>().Add(entity);
  world.GetPool<Tag<69>>().Add(entity);
  EXPECT_FALSE(spanning.Contains(entity));
  EXPECT_FALSE(high.Contains(entity));
  EXPECT_FALSE(low.Contains(entity));

  // Tag<69> stays on, so only the first two filters take the entity back.
  world.GetPool<Tag<67>>().Del(entity);
  world.GetPool<Tag<68>>().Del(entity);
  EXPECT_TRUE(spanning.Contains(entity));
  EXPECT_TRUE(high.Contains(entity));
  world.DelEntity(entity);
  EXPECT_TRUE(spanning.Empty());
  EXPECT_TRUE(high.Empty());
  EXPECT_TRUE(low.Empty());
}

}  // namespace
}  // namespace platform::ecs
