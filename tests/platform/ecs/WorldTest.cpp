/*
 * Checks the life of entities in a World: creation, deletion, reuse of their slots, and what a
 * destroyed world still answers. The tests take pool and filter references early and read them
 * again once entities or the world are gone, so counts and membership have to follow without a new
 * lookup.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ecs/World.h"

namespace platform::ecs {
namespace {

struct Position {
  float x = 0.0f;
};
struct Velocity {
  float x = 0.0f;
};

TEST(WorldTest, ADestroyedWorldStaysAnObjectThatReadsAsDead) {
  World world;
  Pool<Position>& positions = world.GetPool<Position>();
  Filter& filter = world.Filter<Position>().End();
  std::vector<PackedEntity> handles;
  for (int i = 0; i < 4; ++i) {
    const Entity entity = world.NewEntity();
    positions.Add(entity);
    handles.push_back(world.PackEntity(entity));
  }
  // A fifth entity that is in no pool, so the alive count must reach zero for it as well.
  world.NewEntity();

  world.Destroy();
  EXPECT_FALSE(world.IsAlive());
  for (const PackedEntity handle : handles) EXPECT_FALSE(IsAlive(&world, handle));
  EXPECT_EQ(world.GetAliveEntitiesCount(), 0);
  EXPECT_TRUE(filter.Empty());
  EXPECT_EQ(positions.Count(), 0);
  // Pool references survive Destroy: the world returns the same pool object, now empty. Creating
  // an entity throws from here on, while deleting one or destroying again does nothing.
  EXPECT_EQ(&world.GetPool<Position>(), &positions);
  EXPECT_THROW(world.NewEntity(), std::logic_error);
  world.DelEntity(0);
  world.Destroy();
}

TEST(WorldTest, DeletingAnEntityDeletesEveryComponent) {
  World world;
  Pool<Position>& positions = world.GetPool<Position>();
  Pool<Velocity>& velocities = world.GetPool<Velocity>();
  const Entity entity = world.NewEntity();
  positions.Add(entity);
  velocities.Add(entity);
  // Keeps its Position while the first entity is deleted, so the count must fall from 2 to 1, not
  // to 0.
  const Entity other = world.NewEntity();
  positions.Add(other);

  world.DelEntity(entity);
  EXPECT_FALSE(positions.Has(entity));
  EXPECT_FALSE(velocities.Has(entity));
  EXPECT_EQ(positions.Count(), 1);
  EXPECT_EQ(velocities.Count(), 0);
  EXPECT_TRUE(positions.Has(other));
}

TEST(WorldTest, AnEntityWithoutComponentsLivesUntilDeleted) {
  World world;
  const Entity entity = world.NewEntity();
  EXPECT_TRUE(world.IsEntityAlive(entity));
  EXPECT_EQ(world.GetComponentsCount(entity), 0);
  world.DelEntity(entity);
  EXPECT_FALSE(world.IsEntityAlive(entity));
}

TEST(WorldTest, ASteadyCycleReusesTheSameSlots) {
  World world;
  Pool<Position>& positions = world.GetPool<Position>();
  for (int round = 0; round < 3; ++round) {
    std::vector<Entity> made;
    for (int i = 0; i < 100; ++i) {
      const Entity entity = world.NewEntity();
      positions.Add(entity);
      made.push_back(entity);
    }
    for (const Entity entity : made) world.DelEntity(entity);
  }
  // Three rounds create 300 entities, but this count covers slots, not creations: each round takes
  // up the 100 slots the previous one freed.
  EXPECT_EQ(world.GetEntitiesCount(), 100);
  EXPECT_EQ(world.GetAliveEntitiesCount(), 0);
}

}  // namespace
}  // namespace platform::ecs
