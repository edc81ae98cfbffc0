/*
 * Runs DestroySystem against a real pool service, asset store and tween engine, and checks what
 * happens to an object once its Destroy timer runs out. Setup binds those services, steps frames
 * until the pools report that they are ready, and then adds the system to the frame list. Each
 * test puts a Destroy component on an entity, steps a counted number of frames and looks at the
 * object, its entity and its tweens. A pooled object is expected to go back inactive with its
 * entity kept, while an unpooled one loses both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/pools/BXPoolData.h"
#include "framework/pools/BXPoolsDatabase.h"
#include "framework/pools/BXPoolsService.h"
#include "game/services/PoolCallbacksService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/PoolRemovableComponents.h"
#include "game/world/removal/DestroySystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game::world_test {
namespace {

const brevix::BXPrefab kWood("0b0b0b0b-0000-4000-8000-0000000000d1", "Craft Resource/Wood");

// The list argument carries no data; it is there so that T... can be deduced from it. The fold
// starts at 0, so an empty list counts as 0.
template <class... T>
int CountPresent(platform::ecs::World& world, platform::ecs::Entity entity, ComponentList<T...> /*list*/) {
  return (0 + ... + (world.GetPool<T>().Has(entity) ? 1 : 0));
}

// GetOrAdd lets this run on an entity that already holds some of the listed components, such as
// the Spawned and CanDropResource of a fresh item.
template <class... T>
void AddAll(platform::ecs::World& world, platform::ecs::Entity entity, ComponentList<T...> /*list*/) {
  (world.GetPool<T>().GetOrAdd(entity), ...);
}

class DestroySystemTest : public WorldFixture {
 public:
  void SetUp() override {
    brevix::BindEngineModule(Container(), tweens_);
    brevix::BindEngineModule(Container(), store_);
    auto data = std::make_shared<brevix::BXPrefabData>(platform::TemplateRef("templates/Wood.json"));
    data->SetSizes(4, 4, 0);
    std::vector<brevix::BXPrefabContainer> entries;
    entries.emplace_back("Wood", kWood.Id(), std::move(data));
    Container().Bind(std::make_shared<brevix::BXPoolsDatabase>(
        std::vector<brevix::BXPrefabsGroupContainer>{brevix::BXPrefabsGroupContainer(
            "Craft Resource", "0b0b0b0b-0000-4000-8000-0000000000d0", std::move(entries))}));
    auto pools = std::make_shared<brevix::BXPoolsService>();
    pools_ = pools.get();
    Container().Bind<brevix::IBXPoolsService>(pools);
    auto callbacks = std::make_shared<PoolCallbacksService>();
    Container().Bind<PoolCallbacksService>(callbacks);
    // Both services are in the container before either is injected, so neither injection can miss
    // the other.
    Container().Inject(pools_);
    Container().Inject(callbacks.get());
    // Initialization needs frames to pass. The cap of 30 turns pools that never become ready into
    // a failed assertion instead of an endless loop, and DestroySystem joins afterwards, so its
    // first frame already finds working pools.
    for (int frame = 0; frame < 30 && !pools_->IsInitialized(); ++frame) Frames(1);
    ASSERT_TRUE(pools_->IsInitialized());
    AddList<DestroySystem>(ListStage::Frame);
  }

  ~DestroySystemTest() override {
    // Every behaviour goes while the pools and the asset store still exist.
    engine.DestroyEverything();
    // The container refers to tweens_ and store_, members that die right after this body, before
    // the base class would drop the container. Resetting it here keeps its services from outliving
    // them.
    container_.reset();
  }

  // Returns null when the spawn fails; the EXPECT records that but does not stop the test, so
  // callers that use the pointer assert on it first.
  platform::GameObject* SpawnWood() {
    platform::GameObject* wood = nullptr;
    EXPECT_TRUE(pools_->Spawn(kWood, {}, wood));
    return wood;
  }
  platform::ecs::Entity EntityOf(const platform::GameObject& object) {
    platform::ecs::Entity entity = -1;
    EXPECT_TRUE(brevix::BXEntityMappingService::GetEntity(object, &World(), entity));
    return entity;
  }
  // Overwrites the delay when the entity already has a Destroy, so a second call resets the timer.
  void DestroyIn(platform::ecs::Entity entity, float seconds) {
    World().GetPool<Destroy>().GetOrAdd(entity).DelayTimer = seconds;
  }

  platform::AssetStore store_{engine, TS_SOURCE_DIR "/tests/game/world/removal/data"};
  platform::Tweens tweens_{engine};
  brevix::IBXPoolsService* pools_ = nullptr;
};

TEST_F(DestroySystemTest, APooledItemGoesBackAsAuthoredAndComesOutWithOnlySpawned) {
  platform::GameObject* wood = SpawnWood();
  ASSERT_NE(wood, nullptr);
  const platform::ecs::Entity entity = EntityOf(*wood);
  EXPECT_EQ(CountPresent(World(), entity, PoolRemovableComponents{}), 2) << "Spawned and the authored CanDropResource";

  AddAll(World(), entity, PoolRemovableComponents{});
  // The values are moved away from what the checks below expect, so those checks pass only if the
  // return to the pool really resets them.
  CraftResource& resource = World().GetPool<CraftResource>().Get(entity);
  resource.resourceValue = 9;
  resource.moveTween = platform::TweenHandle{3, 7};
  resource.limitJumpLaunched = true;
  DestroyIn(entity, 0.05f);

  Frames(3);  // 0.047 s: not yet
  ASSERT_TRUE(wood->ActiveSelf());
  // The fourth frame brings the total to 4/64 = 0.0625 s, past the 0.05 s delay.
  Frames(1);
  EXPECT_FALSE(wood->ActiveSelf()) << "back in its pool";
  ASSERT_TRUE(World().IsEntityAlive(entity)) << "a pooled object keeps its entity";
  EXPECT_EQ(CountPresent(World(), entity, PoolRemovableComponents{}), 0);
  EXPECT_TRUE(World().GetPool<InteractionZone>().Has(entity)) << "the other components stay";
  const CraftResource& reset = World().GetPool<CraftResource>().Get(entity);
  EXPECT_EQ(reset.resourceValue, 1);
  EXPECT_FLOAT_EQ(reset.destroyTime, 10.0f);
  EXPECT_FALSE(reset.moveTween.IsSet());
  EXPECT_FALSE(reset.limitJumpLaunched);

  platform::GameObject* again = SpawnWood();
  ASSERT_EQ(again, wood) << "the same object comes out again";
  // The authored CanDropResource was stripped with the rest and does not come back with the second
  // spawn, hence 1 here against 2 the first time.
  EXPECT_EQ(CountPresent(World(), entity, PoolRemovableComponents{}), 1);
  EXPECT_TRUE(World().GetPool<Spawned>().Has(entity));
}

TEST_F(DestroySystemTest, AnUnpooledObjectLosesItsObjectAndItsEntityInTheSameFrame) {
  platform::GameObject& object = MakeObject("Lone item");
  const platform::ecs::Entity entity = MakeEntity(object);
  World().GetPool<Spawned>().Add(entity);
  DestroyIn(entity, 0.0f);
  // Taken before the frame runs, because the plain reference dangles once the object is destroyed,
  // while an ObjRef can still be tested.
  platform::ObjRef<platform::GameObject> watched(object);
  Frames(1);
  EXPECT_FALSE(World().IsEntityAlive(entity));
  EXPECT_FALSE(watched) << "destroyed at the end of the frame";
}

TEST_F(DestroySystemTest, TweensStopOnTheObjectAndItsChildrenButNotDeeper) {
  platform::GameObject* wood = SpawnWood();
  ASSERT_NE(wood, nullptr);
  platform::GameObject* graphic = wood->FindChild("Graphic");
  platform::GameObject* grain = graphic->FindChild("Grain");
  int completed = 0;
  tweens_.Move(wood->GetTransform(), {5.0f, 0.0f, 0.0f}, 2.0f).OnComplete([&] { ++completed; });
  tweens_.Scale(graphic->GetTransform(), 2.0f, 2.0f).OnComplete([&] { ++completed; });
  // Grain sits two levels below the item, so its tween is expected to go on running. It has no
  // completion callback and does not touch the counter.
  tweens_.Scale(grain->GetTransform(), 3.0f, 2.0f);
  DestroyIn(EntityOf(*wood), 0.0f);
  Frames(1);
  EXPECT_FALSE(tweens_.IsTweening(wood->GetTransform()));
  EXPECT_FALSE(tweens_.IsTweening(graphic->GetTransform()));
  EXPECT_TRUE(tweens_.IsTweening(grain->GetTransform()));
  EXPECT_EQ(completed, 0) << "stopped, not completed";
  // Completing the move would have put x at 5; a value under 1 shows it was stopped near its
  // start, after at most one frame of a two-second move.
  EXPECT_LT(wood->GetTransform().Position().x, 1.0f);
}

}  // namespace
}  // namespace game::world_test
