/*
 * Checks what a started pool service does with single objects: where a spawn puts them, what a
 * despawn undoes, which objects are used again and which are destroyed. The fixture waits for
 * start-up to end, so a test begins with three idle kItem objects, an empty kPlain pool and no
 * pool for kSplit. Tests then spawn and despawn, and compare the object, its entity, the service's
 * counts and the listener counters with expected values. Destruction shows in object references
 * after an engine step, so tests step before they read those.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PoolsFixture.h"
#include "framework/entities/ReferenceComponents.h"
#include "platform/core/ObjRef.h"

namespace brevix::pools_test {
namespace {

using ObjectRef = platform::ObjRef<platform::GameObject>;

bool Near(platform::Vec3 a, platform::Vec3 b) { return glm::distance(a, b) < 1e-4f; }
// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so this limit accepts a difference of about
// half a degree.
bool Near(platform::Quat a, platform::Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

class SpawnDespawnTest : public PoolsFixture {
 protected:
  // The base fixture is complete by the time this initializer runs, so the service can be started
  // here and bound to the reference.
  SpawnDespawnTest() : service(StartAndWait()) {}

  BXSplitPoolService& service;
};

// An empty position or rotation means that the template's own value is expected. Destroyed stands
// for a handle that was taken while the parent still existed.
struct SpawnCase {
  const char* name;
  std::optional<platform::Vec3> position;
  std::optional<platform::Quat> rotation;
  enum class Parent { None, Live, Destroyed } parent;
};

// Makes a failing row print its name instead of the raw bytes of the struct.
void PrintTo(const SpawnCase& row, std::ostream* out) { *out << row.name; }

class SpawnSettingsTest : public SpawnDespawnTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnSettingsTest, PlacesTheObjectAndItsEntityAsTheSettingsSay) {
  const SpawnCase& row = GetParam();
  platform::GameObject& holder = engine.CreateGameObject("Holder");
  // The holder is off the origin so that mixing up local and world positions changes the numbers:
  // LiveParent asks for (12, 1, 0) and must read back exactly that, not a value shifted by 10 on
  // x.
  holder.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  platform::GameObject& gone = engine.CreateGameObject("Gone");
  // The handle has to be taken before the object is destroyed; the step after that lets the
  // destruction finish, so the settings later carry a stale parent.
  const TransformHandle goneHandle = gone.GetTransform();
  engine.Destroy(gone);
  Steps(1);

  // The template's pose: position (1, 2, 3), turned 30 degrees about y.
  const platform::Vec3 authoredPosition{1.0f, 2.0f, 3.0f};
  const platform::Quat authoredRotation = platform::EulerToRotation({0.0f, 30.0f, 0.0f});
  BXPrefabSpawnSettings settings{row.position, row.rotation, {}};
  if (row.parent == SpawnCase::Parent::Live) settings.Parent = holder.GetTransform();
  if (row.parent == SpawnCase::Parent::Destroyed) settings.Parent = goneHandle;

  platform::GameObject* object = SpawnOrFail(kItem, settings);
  ASSERT_NE(object, nullptr);
  const platform::Transform& transform = object->GetTransform();
  EXPECT_TRUE(Near(transform.Position(), row.position.value_or(authoredPosition)));
  EXPECT_TRUE(Near(transform.Rotation(), row.rotation.value_or(authoredRotation)));
  EXPECT_EQ(object->Parent(), row.parent == SpawnCase::Parent::Live ? &holder : nullptr);

  // The entity stores its own copy of the starting pose, which must follow the spawn settings and
  // not stay at the template's pose.
  const TransformRef& ref = World().GetPool<TransformRef>().Get(EntityOf(*object));
  EXPECT_TRUE(Near(ref.InitialPosition, row.position.value_or(authoredPosition)));
  EXPECT_TRUE(Near(ref.InitialRotation, row.rotation.value_or(authoredRotation)));
}

// This is 60 degrees away from the template's 30, which gives a dot product of about 0.87, so an
// ignored rotation clearly fails Near.
const platform::Quat kTurned = platform::EulerToRotation({0.0f, 90.0f, 0.0f});

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SpawnSettingsTest,
    ::testing::Values(
        SpawnCase{"Default", std::nullopt, std::nullopt, SpawnCase::Parent::None},
        SpawnCase{"PositionOnly", platform::Vec3{4.0f, 0.0f, -2.0f}, std::nullopt, SpawnCase::Parent::None},
        SpawnCase{"RotationOnly", std::nullopt, kTurned, SpawnCase::Parent::None},
        SpawnCase{"PositionAndRotation", platform::Vec3{0.0f, 5.0f, 0.0f}, kTurned, SpawnCase::Parent::None},
        SpawnCase{"LiveParent", platform::Vec3{12.0f, 1.0f, 0.0f}, std::nullopt, SpawnCase::Parent::Live},
        SpawnCase{"DestroyedParent", platform::Vec3{1.0f, 1.0f, 1.0f}, std::nullopt, SpawnCase::Parent::Destroyed}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

// Here the parent is alive when the settings are filled in and gone when they are used. Besides
// having no parent, the object must end up in the persistent scene.
TEST_F(SpawnDespawnTest, ADestroyedParentLeavesTheObjectTopLevel) {
  platform::GameObject& parent = engine.CreateGameObject("Parent");
  BXPrefabSpawnSettings settings;
  settings.Parent = parent.GetTransform();
  engine.Destroy(parent);
  Steps(1);
  platform::GameObject* object = SpawnOrFail(kItem, settings);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Parent(), nullptr);
  EXPECT_EQ(object->GetScene(), &engine.PersistentScene());
}

TEST_F(SpawnDespawnTest, ReleaseDeletesOnlyThePoolRemovableComponentsAndRestoresTheResetOnes) {
  // The three prewarmed objects have been released once; the fourth is new.
  for (int i = 0; i < 3; ++i) {
    platform::GameObject* prewarmed = SpawnOrFail(kItem);
    EXPECT_FALSE(World().GetPool<PoolTestRemovable>().Has(EntityOf(*prewarmed)))
        << "an authored pool-removable component does not come back by itself";
  }
  // With the three prewarmed objects taken, this spawn has to make a new one, which still has its
  // authored removable component.
  platform::GameObject* object = SpawnOrFail(kItem);
  ASSERT_NE(object, nullptr);
  const platform::ecs::Entity entity = EntityOf(*object);
  platform::ecs::World& world = World();
  ASSERT_TRUE(world.GetPool<PoolTestRemovable>().Has(entity)) << "authored components exist from the start";
  // The next lines prepare one case for each outcome: Mark is added at run time and must go, Other
  // is added and must stay, Keep is changed and must hold its 40, Counter is changed and must fall
  // back from 99 to 3.
  world.GetPool<PoolTestMark>().Add(entity);
  world.GetPool<PoolTestOther>().Add(entity, PoolTestOther{4});
  world.GetPool<PoolTestKeep>().Get(entity).amount = 40;
  world.GetPool<PoolTestCounter>().Get(entity).count = 99;
  auto* rootProbe = object->GetBehaviour<PoolTestResetProbe>();
  auto* childProbe = object->FindChild("Graphic")->GetBehaviour<PoolTestResetProbe>();
  // The count is taken before the release, so the check below measures this one despawn and does
  // not depend on earlier hook calls.
  const int rootResets = rootProbe->resets;

  ASSERT_TRUE(Pools().Despawn(object));
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(object->Parent(), service.PoolParent());
  EXPECT_TRUE(platform::ecs::IsAlive(&world, world.PackEntity(entity))) << "the entity lives on with its object";
  EXPECT_FALSE(world.GetPool<PoolTestRemovable>().Has(entity));
  EXPECT_FALSE(world.GetPool<PoolTestMark>().Has(entity));
  EXPECT_TRUE(world.GetPool<PoolTestOther>().Has(entity));
  EXPECT_EQ(world.GetPool<PoolTestKeep>().Get(entity).amount, 40) << "not pool-removable, not reset";
  EXPECT_EQ(world.GetPool<PoolTestCounter>().Get(entity).count, 3) << "back to the authored value";
  EXPECT_TRUE(world.GetPool<SceneObjectRef>().Has(entity));
  EXPECT_EQ(rootProbe->resets, rootResets + 1);
  EXPECT_EQ(childProbe->resets, 0) << "only the root's hooks run";

  platform::GameObject* again = SpawnOrFail(kItem);
  EXPECT_EQ(again, object) << "the last one released is taken first";
  EXPECT_EQ(world.GetPool<PoolTestCounter>().Get(entity).count, 3);
  EXPECT_FALSE(world.GetPool<PoolTestRemovable>().Has(entity)) << "nothing is added a second time";
}

// Removing a component type that no entity has used must not make a store for it. FindPool reports
// a missing store as null, so it can be asked before and after.
TEST_F(SpawnDespawnTest, ReleaseCreatesNoComponentStore) {
  ASSERT_EQ(World().FindPool<PoolTestMark>(), nullptr);
  platform::GameObject* object = SpawnOrFail(kItem);
  ASSERT_TRUE(Pools().Despawn(object));
  EXPECT_EQ(World().FindPool<PoolTestMark>(), nullptr);
}

TEST_F(SpawnDespawnTest, PooledObjectsAreInjectedOnceWhenMadeAndInactiveOnesAreSkipped) {
  platform::GameObject* object = SpawnOrFail(kItem);
  ASSERT_NE(object, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Pools().Despawn(object));
    // Getting the same object back each time proves that the counts below belong to an object that
    // went through three releases.
    ASSERT_EQ(SpawnOrFail(kItem), object);
  }
  Steps(2);
  EXPECT_EQ(object->GetBehaviour<PoolTestView>()->initCount, 1);
  EXPECT_EQ(object->FindChild("Graphic")->GetBehaviour<PoolTestView>()->initCount, 1);
  EXPECT_EQ(object->FindChild("Hidden")->GetBehaviour<PoolTestView>()->initCount, 0);
  EXPECT_EQ(errors, 0) << "no view started without its injection";
}

// A refused despawn returns false and calls no listener. Taking one of the three idle objects
// leaves two, and the single accepted despawn brings the count back to three.
TEST_F(SpawnDespawnTest, DespawningTwiceOrDespawningStrangersChangesNothing) {
  platform::GameObject* object = SpawnOrFail(kItem);
  const int before = despawnCalls;
  EXPECT_TRUE(Pools().Despawn(object));
  EXPECT_FALSE(Pools().Despawn(object));
  platform::GameObject& stranger = engine.CreateGameObject("Stranger");
  EXPECT_FALSE(Pools().Despawn(&stranger));
  EXPECT_FALSE(Pools().Despawn(nullptr));
  EXPECT_EQ(despawnCalls, before + 1);
  EXPECT_EQ(service.IdleCount(kItem), 3);
}

// The pool keeps at most ten idle objects. Of twelve despawned in order, indexes 0 to 9 fill it
// and 10 and 11 are destroyed, yet listeners hear of all twelve. The counts drop at once, while
// the references turn empty after the next step.
TEST_F(SpawnDespawnTest, AFullPoolDestroysTheExcessAndForgetsThem) {
  std::vector<ObjectRef> live;
  for (int i = 0; i < 12; ++i) live.emplace_back(SpawnOrFail(kItem));
  const int before = despawnCalls;
  for (const ObjectRef& object : live) EXPECT_TRUE(Pools().Despawn(object.Get()));
  EXPECT_EQ(despawnCalls, before + 12);
  EXPECT_EQ(service.IdleCount(kItem), 10);
  EXPECT_EQ(service.InstanceCount(), 10u) << "the destroyed ones leave the bookkeeping with them";
  EXPECT_EQ(service.ResetHookOwnerCount(), 10u);
  Steps(1);
  EXPECT_FALSE(live[10]);
  EXPECT_FALSE(live[11]);
  EXPECT_TRUE(live[9]);
}

TEST_F(SpawnDespawnTest, DespawnAllTakesBackEveryLiveObject) {
  std::vector<ObjectRef> live;
  for (int i = 0; i < 12; ++i) live.emplace_back(SpawnOrFail(kItem));
  platform::GameObject* plain = SpawnOrFail(kPlain);
  Pools().DespawnAll();
  EXPECT_EQ(service.IdleCount(kItem), 10);
  EXPECT_EQ(service.IdleCount(kPlain), 1);
  EXPECT_FALSE(plain->ActiveSelf());
  Steps(1);
  // Only the number of survivors is checked, since DespawnAll promises no order here: twelve
  // objects less two over the limit leaves ten.
  int alive = 0;
  for (const ObjectRef& object : live) alive += object ? 1 : 0;
  EXPECT_EQ(alive, 10);
}

TEST_F(SpawnDespawnTest, ATemplateWithoutAnEntitySpawnsAndDespawns) {
  platform::GameObject* object = SpawnOrFail(kPlain, {platform::Vec3{1.0f, 0.0f, 0.0f}, std::nullopt, {}});
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(Pools().Despawn(object));
  // The kPlain pool is not prewarmed, so this is the object's first release and the hook count is
  // exactly one, even though there is no entity to clean.
  EXPECT_EQ(object->GetBehaviour<PoolTestResetProbe>()->resets, 1);
}

// One key has no pool yet and the other is a default one. Both must return false, leave the
// pointer null and tell the listeners of the failure.
TEST_F(SpawnDespawnTest, AKeyWithoutAPoolGivesNothingAndSaysSo) {
  platform::GameObject* object = nullptr;
  const int before = failedSpawnCalls;
  EXPECT_FALSE(Pools().Spawn(kSplit, {}, object));
  EXPECT_FALSE(Pools().Spawn(BXPrefab(), {}, object));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(failedSpawnCalls, before + 2);
}

TEST_F(SpawnDespawnTest, SpawnOfAComponentTypeGivesTheComponentOrNone) {
  PoolTestView* view = nullptr;
  ASSERT_TRUE(Pools().Spawn(kItem, {}, view));
  EXPECT_NE(view, nullptr);
  // The pointer starts as a non-null dummy that is not dereferenced, so finding null afterwards
  // proves that Spawn wrote to it.
  PoolTestView* missing = reinterpret_cast<PoolTestView*>(1);
  EXPECT_TRUE(Pools().Spawn(kPlain, {}, missing)) << "an object without one is still spawned";
  EXPECT_EQ(missing, nullptr);
  PoolTestView* none = reinterpret_cast<PoolTestView*>(1);
  EXPECT_FALSE(Pools().Spawn(kSplit, {}, none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(SpawnDespawnTest, ListenersAttachByCombiningWithTheCurrentList) {
  std::vector<std::string> calls;
  // The setter replaces the whole list, so the new listener is added to the current one first;
  // setting the lambda alone would drop the fixture's counters.
  Pools().SetOnPoolSpawn(Pools().OnPoolSpawn() + [&](platform::GameObject* object, bool spawned) {
    calls.push_back(std::string(spawned ? "spawn " : "fail ") + (object != nullptr ? object->Name() : "none"));
  });
  Pools().SetOnPoolDespawn(Pools().OnPoolDespawn() +
                           [&](platform::GameObject& object) { calls.push_back("despawn " + object.Name()); });
  const int spawnsBefore = spawnCalls;
  platform::GameObject* object = SpawnOrFail(kPlain);
  platform::GameObject* none = nullptr;
  Pools().Spawn(kSplit, {}, none);
  Pools().Despawn(object);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawn Plain", "fail none", "despawn Plain"}));
  // The spawn listener is also called for failures, with no object and false, so one success and
  // one failure add two.
  EXPECT_EQ(spawnCalls, spawnsBefore + 2) << "the earlier listener is still there";
}

}  // namespace
}  // namespace brevix::pools_test
