/*
 * Runs two pool services other than the split one through the shared fixture and checks where each
 * parts from it. The first test shows that BXPoolsService treats split data as one global pool and
 * ignores scene loads. The other two show a service that toggles objects active and inactive,
 * leaves entity and parent alone, and drops objects that went down with their scene. Each test
 * starts its service, steps the engine until start-up has ended, then spawns and despawns through
 * the interface.
 */
#include <gtest/gtest.h>

#include "PoolsFixture.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/BXDefaultPoolsService.h"
#include "framework/pools/BXPoolsService.h"

namespace brevix::pools_test {
namespace {

class AlternativePoolServicesTest : public PoolsFixture {};

TEST_F(AlternativePoolServicesTest, ThePoolsServicePoolsSplitDataGloballyAndEndsStartUpInitialized) {
  BXPoolsService& service = Start<BXPoolsService>();
  StepUntil([&] { return service.IsInitialized(); });
  ASSERT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.IdleCount(kItem), 3);
  ASSERT_TRUE(service.HasPool(kSplit));
  EXPECT_EQ(service.MaxIdleCount(kSplit), 10) << "split data with the data's own sizes";
  EXPECT_EQ(service.IdleCount(kSplit), 1);

  platform::GameObject* object = SpawnOrFail(kItem);
  const platform::ecs::Entity entity = EntityOf(*object);
  // 50 stands in for play-time damage to the component; the value read after the despawn is 3
  // again, because this component's wrapper restores what was authored.
  World().GetPool<PoolTestCounter>().Get(entity).count = 50;
  ASSERT_TRUE(Pools().Despawn(object));
  EXPECT_EQ(object->Parent(), service.PoolParent());
  EXPECT_FALSE(World().GetPool<PoolTestRemovable>().Has(entity));
  EXPECT_EQ(World().GetPool<PoolTestCounter>().Get(entity).count, 3);

  // With the split service, Level A would bring its own pool with 2 idle and a maximum of 4.
  // Unchanged values of 1 and 10 after the load therefore prove that the global pool still answers
  // for the key.
  const int poolsBefore = service.IdleCount(kSplit);
  LoadScene(kLevelA);
  EXPECT_EQ(service.IdleCount(kSplit), poolsBefore) << "no scene pools";
  EXPECT_EQ(service.MaxIdleCount(kSplit), 10);
}

TEST_F(AlternativePoolServicesTest, TheDefaultServiceOnlyActivatesAndDeactivates) {
  // The active scene has to be set before the spawns, since this service places new parentless
  // objects in it.
  platform::Scene& level = engine.CreateScene("scenes/Active.json");
  engine.SetActiveScene(level);
  BXDefaultPoolsService& service = Start<BXDefaultPoolsService>();
  StepUntil([&] { return service.IsInitialized(); });
  ASSERT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.IdleCount(kItem), 0) << "no prewarm";
  EXPECT_TRUE(service.HasPool(kSplit));
  EXPECT_EQ(service.PoolParent(), nullptr) << "no pool root";

  platform::GameObject& holder = engine.CreateGameObject("Holder");
  BXPrefabSpawnSettings settings{platform::Vec3{7.0f, 0.0f, 0.0f}, std::nullopt, {}};
  settings.Parent = holder.GetTransform();
  platform::GameObject* object = SpawnOrFail(kItem, settings);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Parent(), &holder);
  const platform::ecs::Entity entity = EntityOf(*object);
  // A position of 7 in the settings must not reach the entity's component.
  EXPECT_NE(World().GetPool<TransformRef>().Get(entity).InitialPosition, platform::Vec3(7.0f, 0.0f, 0.0f))
      << "the entity is left alone";

  ASSERT_TRUE(Pools().Despawn(object));
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(object->Parent(), &holder) << "release only deactivates";
  EXPECT_TRUE(World().GetPool<PoolTestRemovable>().Has(entity));
  EXPECT_EQ(object->GetBehaviour<PoolTestResetProbe>()->resets, 0);

  platform::GameObject* again = SpawnOrFail(kItem);
  EXPECT_EQ(again, object);
  EXPECT_EQ(again->Parent(), &holder) << "without a parent given the object keeps its own";

  platform::GameObject* fresh = SpawnOrFail(kPlain);
  EXPECT_EQ(fresh->GetScene(), &level) << "made as a top-level object of the active scene";
  EXPECT_EQ(fresh->Parent(), nullptr);
}

TEST_F(AlternativePoolServicesTest, TheDefaultServiceNeverHandsOutAnObjectItsSceneTookAway) {
  platform::Scene& level = engine.CreateScene("scenes/Active.json");
  engine.SetActiveScene(level);
  BXDefaultPoolsService& service = Start<BXDefaultPoolsService>();
  StepUntil([&] { return service.IsInitialized(); });
  platform::GameObject* object = SpawnOrFail(kPlain);
  ASSERT_TRUE(Pools().Despawn(object));
  // Another scene becomes active before the first is unloaded, so the replacement has somewhere to
  // go; its path is checked at the end.
  engine.SetActiveScene(engine.CreateScene("scenes/Next.json"));
  engine.UnloadScene(level);
  Steps(1);
  EXPECT_EQ(service.InstanceCount(), 0u);
  platform::GameObject* replacement = SpawnOrFail(kPlain);
  ASSERT_NE(replacement, nullptr);
  EXPECT_FALSE(replacement->IsDestroying());
  EXPECT_EQ(replacement->GetScene()->Path(), "scenes/Next.json");
}

}  // namespace
}  // namespace brevix::pools_test
