/*
 * Tests small set helpers for entities: a set of packed handles that keeps insertion order,
 * AddRange over that set and over a standard one, and a comparer that treats authoring components
 * of the same run-time class as equal. Only the comparer test needs the engine fixture, because
 * its components must sit on scene objects.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "EntityTestSupport.h"
#include "framework/entities/BXAuthoringsComparer.h"
#include "framework/entities/PackedEntitySet.h"
#include "framework/entities/SetExtensions.h"

namespace brevix::entities_test {
namespace {

TEST(PackedEntitySetTest, HoldsEachHandleOnceInInsertionOrder) {
  PackedEntitySet set;
  EXPECT_TRUE(set.Add({3, 1}));
  EXPECT_TRUE(set.Add({1, 1}));
  EXPECT_FALSE(set.Add({3, 1}));
  EXPECT_TRUE(set.Add({3, 2})) << "another generation is another entity";
  // Compared as vectors because the set's own equality ignores order and would miss a change in
  // it.
  EXPECT_EQ(std::vector(set.begin(), set.end()), (std::vector<platform::ecs::PackedEntity>{{3, 1}, {1, 1}, {3, 2}}));

  EXPECT_TRUE(set.Remove({1, 1}));
  EXPECT_FALSE(set.Remove({1, 1}));
  EXPECT_EQ(std::vector(set.begin(), set.end()), (std::vector<platform::ecs::PackedEntity>{{3, 1}, {3, 2}}));

  set.Clear();
  EXPECT_TRUE(set.Empty());
}

TEST(PackedEntitySetTest, SetsAreEqualWithTheSameMembersInAnyOrder) {
  PackedEntitySet a;
  PackedEntitySet b;
  for (const platform::ecs::PackedEntity handle : {platform::ecs::PackedEntity{1, 1}, {2, 1}}) a.Add(handle);
  for (const platform::ecs::PackedEntity handle : {platform::ecs::PackedEntity{2, 1}, {1, 1}}) b.Add(handle);
  EXPECT_EQ(a, b);
  b.Add({4, 1});
  EXPECT_NE(a, b);
}

TEST(AddRangeTest, AddsWhatTheSetLacksForHandlesAndReferences) {
  PackedEntitySet handles;
  handles.Add({1, 1});
  const std::vector<platform::ecs::PackedEntity> more{{1, 1}, {2, 1}, {2, 1}};
  // The address check shows that AddRange returns the set it was given and not a copy.
  EXPECT_EQ(&BXExtensions::AddRange(handles, more), &handles);
  // One handle was there already and the other comes twice in the input, so three inputs raise the
  // count from 1 to 2.
  EXPECT_EQ(handles.Count(), 2u);

  int x = 0;
  int y = 0;
  // Pointers compare by address, so x and y count as two members although both hold 0.
  std::unordered_set<const int*> references{&x};
  BXExtensions::AddRange(references, std::vector<const int*>{&x, &y});
  EXPECT_EQ(references.size(), 2u);
}

TEST_F(EntityFixture, AuthoringsCompareByTheirRunTimeClass) {
  platform::GameObject& first = engine.CreateGameObject("First");
  platform::GameObject& second = engine.CreateGameObject("Second");
  const IBXComponent* speedA = &first.AddBehaviour<TestSpeedWrapper>();
  const IBXComponent* speedB = &second.AddBehaviour<TestSpeedWrapper>();
  const IBXComponent* marker = &first.AddBehaviour<TestMarkerWrapper>();

  const BXAuthoringsComparer comparer;
  EXPECT_TRUE(comparer(speedA, speedB));
  EXPECT_FALSE(comparer(speedA, marker));
  // Called with one argument the comparer is a hash. Components that compare equal must hash
  // alike, or an unordered set could keep both.
  EXPECT_EQ(comparer(speedA), comparer(speedB));
  // The comparer serves as hash and as equality, so speedB is dropped as a duplicate of speedA and
  // two kinds remain.
  std::unordered_set<const IBXComponent*, BXAuthoringsComparer, BXAuthoringsComparer> kinds{speedA, speedB, marker};
  EXPECT_EQ(kinds.size(), 2u);
}

}  // namespace
}  // namespace brevix::entities_test
