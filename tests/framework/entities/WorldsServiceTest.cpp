/*
 * Tests the service that keeps the ECS worlds and finds them by guid. A guid it does not know
 * gives the default world instead of an error, so the tests compare addresses to see which world
 * came back, and use GetWorldState, which gives null for a forgotten guid, to see whether one is
 * registered. Destroyed worlds remain valid objects that read as dead, so references to them can
 * still be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/entities/BXWorldsService.h"

namespace brevix {
namespace {

constexpr const char* kZero = "00000000-0000-0000-0000-000000000000";

TEST(WorldsServiceTest, TheDefaultWorldIsMadeAtConstructionUnderTheAllZeroGuid) {
  BXWorldsService service;
  EXPECT_TRUE(service.Default().IsAlive());
  EXPECT_EQ(&service.GetWorld(kZero), &service.Default());
  // The state comes back as a pointer that can be null, so it is asserted before it is read.
  ASSERT_NE(service.GetWorldState(kZero), nullptr);
  EXPECT_TRUE(*service.GetWorldState(kZero));
}

TEST(WorldsServiceTest, AGuidThatWasNeverRegisteredGivesTheDefaultWorld) {
  BXWorldsService service;
  EXPECT_EQ(&service.GetWorld("5b1f3c2e-0000-4000-8000-000000000001"), &service.Default());
  EXPECT_EQ(&service.GetWorld(""), &service.Default());
}

TEST(WorldsServiceTest, CreatedWorldsGetUniqueGuidsAndTheirStartedFlags) {
  BXWorldsService service;
  std::string first;
  std::string second;
  // CreateWorld writes the new guid into its first argument; the second is the started flag that
  // GetWorldState later gives back.
  platform::ecs::World& a = service.CreateWorld(first, false);
  platform::ecs::World& b = service.CreateWorld(second, true);

  EXPECT_NE(first, second);
  EXPECT_NE(first, kZero);
  EXPECT_NE(&a, &b);
  EXPECT_NE(&a, &service.Default());
  EXPECT_EQ(&service.GetWorld(first), &a);
  EXPECT_EQ(&service.GetWorld(second), &b);
  ASSERT_NE(service.GetWorldState(first), nullptr);
  EXPECT_FALSE(*service.GetWorldState(first));
  EXPECT_TRUE(*service.GetWorldState(second));
}

TEST(WorldsServiceTest, DestroyingAWorldKillsItAndForgetsItsGuid) {
  BXWorldsService service;
  std::string guid;
  platform::ecs::World& world = service.CreateWorld(guid, true);
  // Packed while the world is alive, so the handle can only read as dead because the world was
  // destroyed.
  const platform::ecs::PackedEntity handle = world.PackEntity(world.NewEntity());

  service.DestroyWorld(guid);

  EXPECT_FALSE(world.IsAlive());  // still a valid object that reads as dead
  EXPECT_FALSE(platform::ecs::IsAlive(&world, handle));
  // GetWorld alone would not show that the guid is forgotten, as it falls back to the default
  // world; the null state does.
  EXPECT_EQ(service.GetWorldState(guid), nullptr);
  EXPECT_EQ(&service.GetWorld(guid), &service.Default());
}

TEST(WorldsServiceTest, DestroyIgnoresTheDefaultKeyAndUnknownGuids) {
  BXWorldsService service;
  std::string guid;
  platform::ecs::World& other = service.CreateWorld(guid, false);

  service.DestroyWorld(kZero);
  service.DestroyWorld("not-a-registered-guid");

  // Both worlds must survive both calls, and the created one must still be found under its guid.
  EXPECT_TRUE(service.Default().IsAlive());
  EXPECT_TRUE(other.IsAlive());
  EXPECT_EQ(&service.GetWorld(guid), &other);
}

TEST(WorldsServiceTest, ResetDefaultWorldReplacesTheDefaultEverywhere) {
  BXWorldsService service;
  // The reference is used after the reset. The old world still exists as an object then, so its
  // address cannot have been reused for the new default.
  platform::ecs::World& old = service.Default();
  const platform::ecs::PackedEntity handle = old.PackEntity(old.NewEntity());

  service.ResetDefaultWorld();

  EXPECT_FALSE(old.IsAlive());
  EXPECT_FALSE(platform::ecs::IsAlive(&old, handle));
  EXPECT_NE(&service.Default(), &old);
  EXPECT_TRUE(service.Default().IsAlive());
  EXPECT_EQ(&service.GetWorld(kZero), &service.Default());
}

}  // namespace
}  // namespace brevix
