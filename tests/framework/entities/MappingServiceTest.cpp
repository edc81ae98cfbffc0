/*
 * Tests the static table that maps a scene object to a packed entity handle, an id with a
 * generation. GetEntity checks the stored handle against the world it is given, while
 * GetEntityPacked hands the handle back untested, and the tests set the two side by side. The
 * table outlives a test, so the fixture empties it on both sides of each one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/entities/BXEntityMappingService.h"
#include "platform/core/Engine.h"
#include "platform/ecs/World.h"

namespace brevix {
namespace {

class MappingServiceTest : public ::testing::Test {
 protected:
  MappingServiceTest() { BXEntityMappingService::Clean(); }
  // A destructor's body runs before the members are destroyed, so the table is emptied while the
  // engine and its objects still exist.
  ~MappingServiceTest() override { BXEntityMappingService::Clean(); }

  platform::Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this one is made by
  // the engine.
  platform::GameObject& object = engine.CreateGameObject("Mapped");
  platform::ecs::World world;
};

TEST_F(MappingServiceTest, AnUnmappedObjectGivesZeroResultsAndFalse) {
  // The outputs start with values other than zero, so the checks below prove that a failed lookup
  // overwrites them.
  platform::ecs::Entity entity = 7;
  platform::ecs::PackedEntity packed{3, 4};
  EXPECT_FALSE(BXEntityMappingService::GetEntity(object, &world, entity));
  EXPECT_EQ(entity, 0);
  EXPECT_FALSE(BXEntityMappingService::GetEntityPacked(object, &world, packed));
  EXPECT_EQ(packed, platform::ecs::PackedEntity{});
}

// The liveness test, seen through GetEntity: every way a stored handle can be dead.
TEST_F(MappingServiceTest, GetEntityAppliesTheLivenessTestToTheStoredHandle) {
  platform::ecs::World other;
  platform::ecs::World destroyed;
  const platform::ecs::Entity kept = world.NewEntity();  // id 0, stays alive
  world.GetPool<int>().Add(kept);
  const platform::ecs::PackedEntity fresh = world.PackEntity(world.NewEntity());  // id 1
  world.GetPool<int>().Add(fresh.id);
  // Keeps the generation from before the delete. Once the id is used again, this handle differs
  // from the live one in its generation alone.
  const platform::ecs::PackedEntity stale = fresh;
  world.DelEntity(fresh.id);
  const platform::ecs::PackedEntity reused = world.PackEntity(world.NewEntity());  // id 1 again
  // The stale case below means nothing unless the id was really used again, so these two stop the
  // test if it was not.
  ASSERT_EQ(reused.id, stale.id);
  ASSERT_NE(reused.gen, stale.gen);
  const platform::ecs::PackedEntity inDestroyed = destroyed.PackEntity(destroyed.NewEntity());
  destroyed.Destroy();

  struct Case {
    std::string name;
    platform::ecs::PackedEntity stored;
    const platform::ecs::World* world;
    bool alive;
  };
  // The zero handle names id 0, which is alive, so only its generation can make it dead. The
  // absent world case uses a handle that is alive in world, so only the null pointer can fail it.
  const std::vector<Case> cases{
      {"fresh handle", reused, &world, true},
      {"kept handle", world.PackEntity(kept), &world, true},
      {"stale generation after delete and reuse", stale, &world, false},
      {"zero handle of a live id 0", {0, 0}, &world, false},
      {"negative id", {-1, 1}, &world, false},
      {"id beyond the entity count", {world.GetEntitiesCount(), 1}, &world, false},
      {"absent world", reused, nullptr, false},
      {"destroyed world", inDestroyed, &destroyed, false},
      {"another world where the id was never made", {5, 1}, &other, false},
  };
  for (const Case& c : cases) {
    // Adding for the same object replaces its mapping, so each case starts from its own handle
    // without a Clean.
    BXEntityMappingService::AddMapping(object, c.stored);
    // No case stores -99, so finding the stored id afterwards proves that GetEntity wrote it.
    platform::ecs::Entity entity = -99;
    EXPECT_EQ(BXEntityMappingService::GetEntity(object, c.world, entity), c.alive) << c.name;
    EXPECT_EQ(entity, c.stored.id) << c.name << ": the stored id is written even when dead";

    platform::ecs::PackedEntity packed;
    // True for every case, even with a null or destroyed world, because only the presence of a
    // mapping counts here.
    EXPECT_TRUE(BXEntityMappingService::GetEntityPacked(object, c.world, packed)) << c.name;
    EXPECT_EQ(packed, c.stored) << c.name << ": the packed form tests nothing";
  }
}

TEST_F(MappingServiceTest, AddingByEntityPacksItsCurrentGeneration) {
  // Deleting and remaking the entity moves the id to another generation, so a mapping that packed
  // an outdated one would fail the checks below.
  const platform::ecs::Entity first = world.NewEntity();
  world.GetPool<int>().Add(first);
  world.DelEntity(first);
  const platform::ecs::Entity again = world.NewEntity();
  ASSERT_EQ(again, first);

  BXEntityMappingService::AddMapping(object, world, again);

  platform::ecs::PackedEntity packed;
  ASSERT_TRUE(BXEntityMappingService::GetEntityPacked(object, &world, packed));
  EXPECT_EQ(packed, world.PackEntity(again));
  platform::ecs::Entity entity = -1;
  EXPECT_TRUE(BXEntityMappingService::GetEntity(object, &world, entity));
}

TEST_F(MappingServiceTest, AddingReplacesRemovingForgetsAndCleanEmpties) {
  platform::GameObject& second = engine.CreateGameObject("Second");
  const platform::ecs::PackedEntity a = world.PackEntity(world.NewEntity());
  const platform::ecs::PackedEntity b = world.PackEntity(world.NewEntity());

  BXEntityMappingService::AddMapping(object, a);
  BXEntityMappingService::AddMapping(object, b);
  BXEntityMappingService::AddMapping(second, a);
  platform::ecs::PackedEntity packed;
  // A null world is enough, since the packed lookup does not look at it.
  ASSERT_TRUE(BXEntityMappingService::GetEntityPacked(object, nullptr, packed));
  EXPECT_EQ(packed, b);
  // Three adds leave two entries: the table is keyed by object, so b replaced a for the first
  // object, while the second object holds a on its own.
  EXPECT_EQ(BXEntityMappingService::Count(), 2u);

  BXEntityMappingService::RemoveMapping(object);
  BXEntityMappingService::RemoveMapping(object);  // nothing left to remove
  EXPECT_FALSE(BXEntityMappingService::GetEntityPacked(object, nullptr, packed));
  EXPECT_TRUE(BXEntityMappingService::GetEntityPacked(second, nullptr, packed));

  BXEntityMappingService::Clean();
  EXPECT_EQ(BXEntityMappingService::Count(), 0u);
  EXPECT_FALSE(BXEntityMappingService::GetEntityPacked(second, nullptr, packed));
}

}  // namespace
}  // namespace brevix
