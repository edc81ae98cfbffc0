/*
 * Checks when a stored entity handle still refers to a living entity. A handle joins an id with
 * the generation its slot had when it was packed, and optionally the world; it counts as alive
 * only if the world exists, the id is in range and the generation is that of a living entity. A
 * table of situations goes through one parameterised test that asks the question in three ways,
 * and the later tests cover how generations change on reuse and how handles compare and hash.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <unordered_set>

#include "platform/ecs/World.h"

namespace platform::ecs {
namespace {

struct Health {
  int value = 0;
};

// One situation and its expected answer. The test owns both worlds, so an arrangement may keep
// pointers to them in the handle it returns.
struct LivenessCase {
  std::string name;
  // Builds the situation and returns the handle to test with its world.
  std::function<PackedEntityWithWorld(World& world, World& destroyed)> arrange;
  bool alive;
};

void PrintTo(const LivenessCase& testCase, std::ostream* out) { *out << testCase.name; }

class LivenessTest : public ::testing::TestWithParam<LivenessCase> {};

TEST_P(LivenessTest, FollowsTheLivenessRule) {
  World world;
  // A separate world for the case that calls Destroy. The object outlives the handle, so reading
  // it through the handle's pointer stays defined after that call.
  World destroyed;
  const PackedEntityWithWorld handle = GetParam().arrange(world, destroyed);
  // The free function, the member and Unpack have to agree, or callers would get different answers
  // for one handle.
  EXPECT_EQ(IsAlive(handle.world, handle.WithoutWorld()), GetParam().alive);
  EXPECT_EQ(handle.IsAlive(), GetParam().alive);
  EXPECT_EQ(handle.Unpack().has_value(), GetParam().alive);
  // Unpack gives an empty optional for a dead handle, and dereferencing that would be undefined.
  if (GetParam().alive) {
    EXPECT_EQ(*handle.Unpack(), handle.id);
  }
}

// Gives the entity a component, as most cases need just some living entity; the case without
// components packs a bare one itself.
Entity Spawn(World& world) {
  const Entity entity = world.NewEntity();
  world.GetPool<Health>().Add(entity);
  return entity;
}

INSTANTIATE_TEST_SUITE_P(
    Handles, LivenessTest,
    ::testing::Values(LivenessCase{"FreshHandle", [](World& w, World&) { return w.PackEntityWithWorld(Spawn(w)); },
                                   true},
                      LivenessCase{"EntityWithoutComponents",
                                   [](World& w, World&) { return w.PackEntityWithWorld(w.NewEntity()); }, true},
                      LivenessCase{"NoWorld",
                                   [](World& w, World&) {
                                     // The id and generation stay valid, so the missing world
                                     // alone has to make the handle dead.
                                     PackedEntityWithWorld handle = w.PackEntityWithWorld(Spawn(w));
                                     handle.world = nullptr;
                                     return handle;
                                   },
                                   false},
                      LivenessCase{"DestroyedWorld",
                                   [](World&, World& d) {
                                     // Packed before Destroy, while the entity still lives; the
                                     // pointer in the handle is not null afterwards.
                                     const PackedEntityWithWorld handle = d.PackEntityWithWorld(Spawn(d));
                                     d.Destroy();
                                     return handle;
                                   },
                                   false},
                      LivenessCase{"NegativeId",
                                   [](World& w, World&) {
                                     // A living entity with generation 1 is present, so the
                                     // handle's generation is plausible and only the id can rule
                                     // it out.
                                     Spawn(w);
                                     return PackedEntityWithWorld{&w, -1, 1};
                                   },
                                   false},
                      LivenessCase{"IdAtSlotCount",
                                   [](World& w, World&) {
                                     // Valid ids end one below the slot count. With one entity the
                                     // count is 1, so id 1 is the first one out of range.
                                     Spawn(w);
                                     return PackedEntityWithWorld{&w, w.GetEntitiesCount(), 1};
                                   },
                                   false},
                      LivenessCase{"DeletedEntity",
                                   [](World& w, World&) {
                                     const Entity entity = Spawn(w);
                                     // Has to be packed before the deletion to carry the
                                     // generation of the living entity.
                                     const PackedEntityWithWorld handle = w.PackEntityWithWorld(entity);
                                     w.DelEntity(entity);
                                     return handle;
                                   },
                                   false},
                      LivenessCase{"IdReusedByAnotherEntity",
                                   [](World& w, World&) {
                                     const Entity entity = Spawn(w);
                                     const PackedEntityWithWorld handle = w.PackEntityWithWorld(entity);
                                     w.DelEntity(entity);
                                     // The new entity takes the same id with generation 2, while
                                     // the handle still carries 1. This is the mix-up that
                                     // generations exist to detect.
                                     EXPECT_EQ(Spawn(w), entity);
                                     return handle;
                                   },
                                   false},
                      LivenessCase{"HandleOfTheReusedId",
                                   [](World& w, World&) {
                                     const Entity entity = Spawn(w);
                                     w.DelEntity(entity);
                                     // Packed after the reuse, so it carries the current
                                     // generation and is alive.
                                     return w.PackEntityWithWorld(Spawn(w));
                                   },
                                   true},
                      LivenessCase{"ZeroHandleWhileEntityZeroLives",
                                   [](World& w, World&) {
                                     // Entity 0 lives with generation 1, so a handle filled with
                                     // zeros does not refer to it by accident.
                                     Spawn(w);
                                     return PackedEntityWithWorld{&w, 0, 0};
                                   },
                                   false},
                      LivenessCase{"ZeroHandleOfEmptyWorld",
                                   [](World& w, World&) {
                                     // The world has no slots, so even id 0 is out of range.
                                     return PackedEntityWithWorld{&w, 0, 0};
                                   },
                                   false},
                      LivenessCase{"HandleOfADeletedSlotCarriesItsNegativeGeneration",
                                   [](World& w, World&) {
                                     const Entity entity = Spawn(w);
                                     w.DelEntity(entity);
                                     // Packed after the deletion, the handle holds just what the
                                     // slot holds. Comparing the two for equality would call it
                                     // alive; the negative sign is what marks it as dead.
                                     return w.PackEntityWithWorld(entity);
                                   },
                                   false}),
    [](const ::testing::TestParamInfo<LivenessCase>& info) { return info.param.name; });

TEST(GenerationTest, ReuseBumpsTheGenerationAndKeepsTheSlotCount) {
  World world;
  const Entity first = world.NewEntity();
  EXPECT_EQ(world.GetEntityGen(first), 1);
  world.DelEntity(first);
  // The generation goes from 1 to a negative value and then to 2 when the slot is used again, so
  // no earlier handle matches the new entity.
  EXPECT_LT(world.GetEntityGen(first), 0);
  EXPECT_FALSE(world.IsEntityAlive(first));

  const Entity again = world.NewEntity();
  EXPECT_EQ(again, first);
  EXPECT_EQ(world.GetEntityGen(again), 2);
  // The slot is used again instead of a new one being added, so the count stays at 1.
  EXPECT_EQ(world.GetEntitiesCount(), 1);
  EXPECT_EQ(world.GetAliveEntitiesCount(), 1);
}

TEST(GenerationTest, DeletingADeadEntityAgainDoesNotFreeItsIdTwice) {
  World world;
  const Entity entity = world.NewEntity();
  world.DelEntity(entity);
  // If this freed the id a second time, the two entities made next would share it.
  world.DelEntity(entity);
  const Entity a = world.NewEntity();
  const Entity b = world.NewEntity();
  EXPECT_NE(a, b);
  EXPECT_EQ(world.GetAliveEntitiesCount(), 2);
}

TEST(PackedEntityTest, EqualityAndHashUseIdAndGeneration) {
  const PackedEntity a{3, 1};
  EXPECT_EQ(a, (PackedEntity{3, 1}));
  EXPECT_NE(a, (PackedEntity{3, 2}));
  EXPECT_NE(a, (PackedEntity{4, 1}));

  // {3, 1} and {1, 3} swap id and generation, so a comparison that ignored which is which would
  // merge them.
  std::unordered_set<PackedEntity> set{{3, 1}, {3, 2}, {4, 1}, {1, 3}};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_EQ(set.count({3, 2}), 1U);
  EXPECT_EQ(set.count({2, 3}), 0U);
}

TEST(PackedEntityTest, HandlesWithWorldDifferByWorld) {
  World first;
  World second;
  // Both worlds are new, so both handles hold the same id and generation and only the world tells
  // them apart.
  const PackedEntityWithWorld a = first.PackEntityWithWorld(first.NewEntity());
  const PackedEntityWithWorld b = second.PackEntityWithWorld(second.NewEntity());
  EXPECT_EQ(a.WithoutWorld(), b.WithoutWorld());
  EXPECT_NE(a, b);
  // The repeated handle is dropped, and the two from different worlds stay separate.
  std::unordered_set<PackedEntityWithWorld> set{a, b, a};
  EXPECT_EQ(set.size(), 2U);
}

}  // namespace
}  // namespace platform::ecs
