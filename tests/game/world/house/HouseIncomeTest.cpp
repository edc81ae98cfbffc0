/*
 * Runs the house income chain frame by frame: a timer starts a batch, coins are thrown one by one
 * onto a pile, and the pile is cleaned, sorted and marked when full. The systems share the stack
 * on the house entity and pass state on through components: CanSpawnMoney holds the coins left in
 * the batch, IgnoreSorting marks a coin in flight and CraftResourceReady one that has landed.
 * Tests call MakeHouse first, may fill the pile with Pile, then step frames and read the pools.
 * Time is counted in frames, 16 of them to a coin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BoundsRef.h"
#include "game/world/components/CanSpawnMoney.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/House.h"
#include "game/world/components/IgnoreSorting.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/ResourcesStackMaxLabel.h"
#include "game/world/components/Spawned.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/house/CleanResourceStackSystem.h"
#include "game/world/house/HouseMoneyGenerationSystem.h"
#include "game/world/house/ResourcesStackMaxLabelSystem.h"
#include "game/world/house/SortResourcesStackSystem.h"
#include "game/world/house/SpawnMoneySystem.h"
#include "platform/tween/Tweens.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {
namespace {

using platform::ecs::Entity;

// Hands out coins made on the spot: an object with its entity, a coin's
// resource, its box of size (1, 0.5, 1) and Spawned, as the money template is authored.
class FakeCoinPool final : public platform::Object, public brevix::IBXPoolsService {
 public:
  explicit FakeCoinPool(WorldFixture& fixture) : fixture_(&fixture) {}

  [[nodiscard]] brevix::BXPoolSpawnCallback OnPoolSpawn() const override { return {}; }
  void SetOnPoolSpawn(brevix::BXPoolSpawnCallback /*callback*/) override {}
  [[nodiscard]] brevix::BXPoolDespawnCallback OnPoolDespawn() const override { return {}; }
  void SetOnPoolDespawn(brevix::BXPoolDespawnCallback /*callback*/) override {}
  [[nodiscard]] bool IsInitialized() const override { return true; }
  // The key is recorded before the failing check, so keys counts tries, while coins and objects
  // count only the successes. On failure the out pointer is left null.
  bool Spawn(const brevix::BXPrefab& key, const brevix::BXPrefabSpawnSettings& settings,
             platform::GameObject*& gameObject) override {
    gameObject = nullptr;
    keys.push_back(key);
    if (failing) return false;
    gameObject = &fixture_->MakeObject("Coin");
    if (settings.Position) gameObject->GetTransform().SetPosition(*settings.Position);
    CraftResource resource;
    resource.resourceValue = 1;
    gameObject->AddBehaviour<CraftResourceWrapper>().SetValue(resource);
    gameObject->AddBehaviour<BoundsRefWrapper>().SetValue(
        {brevix::Box::FromCenterAndSize(platform::Vec3(0.0f), {1.0f, 0.5f, 1.0f})});
    gameObject->AddBehaviour<SpawnedWrapper>();
    // The entity is made last, once the object carries all its wrappers, because the tests look
    // for their values as components of that entity. coins and objects grow together, so coins[i]
    // belongs to objects[i].
    coins.push_back(fixture_->MakeEntity(*gameObject));
    objects.push_back(gameObject);
    return true;
  }
  bool Despawn(platform::GameObject* /*gameObject*/) override { return false; }
  void DespawnAll() override {}

  bool failing = false;
  std::vector<brevix::BXPrefab> keys;
  std::vector<Entity> coins;
  std::vector<platform::GameObject*> objects;

 private:
  WorldFixture* fixture_;
};

// A house whose pile holds `capacity` coins in 3 x 2 layers; its levels:
// 0 nothing, 1 every 1 s 3 coins, 2 every 0.5 s 5 coins, 3 no delay.
class HouseIncomeTest : public WorldFixture, public game::testing::StoreFixture {
 protected:
  // One 64th is a power of two, so sums of frame times are exact in floating point: 16 frames are
  // 0.25 s and 32 are 0.5 s, and the tests can count frames up to a limit without rounding.
  static constexpr int kFramesPerSecond = 64;

  // Inject runs only after every service is bound, and the systems are listed after that.
  HouseIncomeTest() {
    brevix::BindEngineModule(Container(), tweens_);
    Container().Bind(game::testing::MakeCraftResourcesDatabase());
    Container().Bind(Save());
    Container().Bind(std::make_shared<SaveControllerService>());
    Container().Bind(std::make_shared<CraftResourcesService>());
    pool_ = std::make_shared<FakeCoinPool>(*this);
    Container().Bind<brevix::IBXPoolsService>(pool_);
    Container().Inject();
    // The order is part of what is tested. Cleaning comes before sorting, so a picked coin's cell
    // is filled again in the same frame, and the label comes last, so it sees the cleaned count.
    AddList<HouseMoneyGenerationSystem, SpawnMoneySystem, CleanResourceStackSystem, SortResourcesStackSystem,
            ResourcesStackMaxLabelSystem>(ListStage::Frame);
  }

  // The spawn point stands at (5, 2, 0) in the world and the pile at (7, 0, 0), so a thrown coin
  // has a real distance to cover. Passing built as false leaves out IsBuildingEvent, without which
  // the house makes nothing.
  void MakeHouse(int level, int capacity = 10, bool built = true) {
    platform::GameObject& object = MakeObject("House");
    object.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    spawnPoint_ = &engine.CreateGameObject("Spawn point", object);
    spawnPoint_->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    parent_ = &engine.CreateGameObject("Pile", object);
    parent_->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    label_ = &engine.CreateGameObject("Full label");
    animator_ = &object.AddBehaviour<FakeAnimator>();
    object.AddBehaviour<AnimatorRefWrapper>().SetValue({animator_});
    House house;
    house.moneyGenerationPos = spawnPoint_;
    // Each entry is a delay and a batch size, found by level. Level 3 has a batch of 4 but no
    // delay, which shows that a zero delay alone is enough to stop income.
    house.upgradesData = {{0.0f, 0}, {1.0f, 3}, {0.5f, 5}, {0.0f, 4}};
    object.AddBehaviour<HouseWrapper>().SetValue(house);
    UpgradableBuilding building;
    building.upgradesData.resize(4);
    object.AddBehaviour<UpgradableBuildingWrapper>().SetValue(building);
    ResourcesStack stack;
    stack.maxResourcesCount = capacity;
    stack.resourcesParent = parent_;
    stack.columns = 3;
    stack.rows = 2;
    object.AddBehaviour<ResourcesStackWrapper>().SetValue(stack);
    object.AddBehaviour<ResourcesStackMaxLabelWrapper>().SetValue({label_});
    house_ = MakeEntity(object);
    // This has to follow MakeEntity, because SetLevel writes to the component in the pool and
    // finds it through house_.
    SetLevel(level);
    if (built) World().GetPool<IsBuildingEvent>().Add(house_);
  }

  void SetLevel(int level) { World().GetPool<UpgradableBuilding>().Get(house_).currentLevel = level; }
  [[nodiscard]] ResourcesStack& Stack() const { return World().GetPool<ResourcesStack>().Get(house_); }
  [[nodiscard]] House& HouseOf() const { return World().GetPool<House>().Get(house_); }
  [[nodiscard]] int Piled() const { return static_cast<int>(Stack().resourcesList.size()); }
  [[nodiscard]] bool Throwing() const { return World().GetPool<CanSpawnMoney>().Has(house_); }
  [[nodiscard]] bool Ready(Entity coin) const { return World().GetPool<CraftResourceReady>().Has(coin); }
  [[nodiscard]] platform::Vec3 Local(Entity coin) const {
    return World().GetPool<brevix::TransformRef>().Get(coin).instance->LocalPosition();
  }
  // Puts coins in the pile by hand, landed on their cells.
  void Pile(int count) {
    for (int i = 0; i < count; ++i) {
      platform::GameObject* coin = nullptr;
      // A fatal assertion ends only this helper; the test that called it runs on.
      ASSERT_TRUE(pool_->Spawn({}, {}, coin));
      coin->SetParent(parent_, false);
      Stack().resourcesList.push_back(Pack(pool_->coins.back()));
      // Ready and without IgnoreSorting, the coin counts as landed, so the next frame's sort puts
      // it on the cell of its index in the list.
      World().GetPool<CraftResourceReady>().Add(pool_->coins.back());
    }
  }

  platform::Tweens tweens_{engine};
  std::shared_ptr<FakeCoinPool> pool_;
  Entity house_ = -1;
  platform::GameObject* spawnPoint_ = nullptr;
  platform::GameObject* parent_ = nullptr;
  platform::GameObject* label_ = nullptr;
  FakeAnimator* animator_ = nullptr;
};

TEST_F(HouseIncomeTest, ANewlyBuiltHouseThrowsItsFirstBatchAtOnceOneCoinAQuarterSecond) {
  MakeHouse(1);
  Frames(1);
  EXPECT_TRUE(Throwing()) << "the first timer value is the level-1 delay";
  EXPECT_EQ(Piled(), 0);
  Frames(16);
  ASSERT_EQ(Piled(), 1) << "the first coin 0.25 s after the batch began";
  EXPECT_EQ(pool_->keys.front(), BXPrefabs::Craft_Resource_Money);
  EXPECT_TRUE(animator_->triggers[AnimatorHashStrings::Throw_Money_t]);
  const Entity first = pool_->coins[0];
  // A coin joins resourcesList when it is thrown, not when it lands, so coins in flight already
  // take up capacity. Until it lands, IgnoreSorting keeps the sort from overriding its jump, and
  // the missing CraftResourceReady keeps it from being picked.
  EXPECT_TRUE(World().GetPool<IgnoreSorting>().Has(first));
  EXPECT_FALSE(Ready(first));
  EXPECT_EQ(pool_->objects[0]->GetTransform().Parent(), &parent_->GetTransform());

  Frames(32);
  EXPECT_EQ(Piled(), 3);
  EXPECT_FALSE(Throwing()) << "the batch of 3 is thrown";
  // The last coin was thrown only just now; 20 frames, about 0.31 s, let its jump end.
  Frames(20);
  for (std::size_t i = 0; i < 3; ++i) {
    const Entity coin = pool_->coins[i];
    EXPECT_TRUE(Ready(coin)) << "coin " << i << " landed and may be picked";
    EXPECT_FALSE(World().GetPool<IgnoreSorting>().Has(coin));
    // Coins are 1 wide and a row has 3 columns, so the first three land at x = 0, 1 and 2 in the
    // first row.
    EXPECT_FLOAT_EQ(Local(coin).x, static_cast<float>(i)) << "coin " << i << " on its cell";
    EXPECT_FLOAT_EQ(Local(coin).y, 0.0f);
    EXPECT_FLOAT_EQ(pool_->objects[i]->GetTransform().LocalScale().x, 1.0f);
  }
}

TEST_F(HouseIncomeTest, TheNextBatchComesAfterTheLevelsDelayFromTheEndOfTheLast) {
  MakeHouse(1);
  // One frame starts the batch and 3 coins take 16 frames each, 49 frames in all.
  Frames(1 + 3 * 16);
  ASSERT_FALSE(Throwing());
  // 63 frames leave the timer short of the 1 s delay, and the two frames after them carry it past.
  // A timer that ran on during the throwing would have started a batch earlier.
  Frames(kFramesPerSecond - 1);
  EXPECT_FALSE(Throwing());
  Frames(2);
  EXPECT_TRUE(Throwing());
}

TEST_F(HouseIncomeTest, ANearlyFullPileGetsWhatFitsThenTheHouseLooksAgainAfterHalfItsDelay) {
  MakeHouse(2, 10);
  Pile(8);
  // The timer is put at the level 2 delay, so a batch is due in the first frame. With 8 of 10
  // cells taken, the batch becomes min(5, 10 - 8) = 2.
  HouseOf().currentMoneyGenerationTimer = 0.5f;
  Frames(1);
  ASSERT_TRUE(Throwing());
  EXPECT_EQ(World().GetPool<CanSpawnMoney>().Get(house_).SpawnCount, 2) << "a batch of 5 cut to the 2 free cells";
  Frames(2 * 16);
  EXPECT_EQ(Piled(), 10);
  EXPECT_FALSE(Throwing());
  EXPECT_TRUE(label_->ActiveSelf()) << "the full label shows at the capacity";

  Frames(32);  // the delay of 0.5 s
  EXPECT_FALSE(Throwing());
  // The timer counts up. When it reaches 0.5 and finds 10 of 10 cells taken, it goes back to 0.5 /
  // 2 = 0.25 instead of 0, so the next look comes after about 0.25 s.
  EXPECT_FLOAT_EQ(HouseOf().currentMoneyGenerationTimer, 0.25f) << "full: wait again from half the delay";
}

TEST_F(HouseIncomeTest, AnUnbuiltHouseOrALevelWithoutDelayOrDataMakesNothing) {
  MakeHouse(1, 10, false);
  Frames(3);
  EXPECT_FALSE(Throwing()) << "not built";
  World().GetPool<IsBuildingEvent>().Add(house_);
  // Levels 0 and 3 have a zero delay; 7 and -1 lie outside the four entries and must be turned
  // away before the table is indexed.
  for (const int level : {0, 3, 7, -1}) {
    SetLevel(level);
    // 10 s is longer than every delay in the table, so a batch would start at once if the level
    // allowed one.
    HouseOf().currentMoneyGenerationTimer = 10.0f;
    Frames(3);
    EXPECT_FALSE(Throwing()) << "level " << level;
  }
}

TEST_F(HouseIncomeTest, RaisingALevelWithoutDelayStartsIncomeWithTheTimerWhereItStood) {
  MakeHouse(0);
  HouseOf().currentMoneyGenerationTimer = 0.25f;
  Frames(10);
  // At a level without delay the timer stands still; it is neither advanced nor reset.
  EXPECT_FLOAT_EQ(HouseOf().currentMoneyGenerationTimer, 0.25f);
  SetLevel(2);
  // 16 frames take the timer from 0.25 to 0.5, exactly the level 2 delay, and the batch starts
  // within the next two frames. Had the level change reset the timer, it would take twice as long.
  Frames(16);
  EXPECT_FALSE(Throwing());
  Frames(2);
  EXPECT_TRUE(Throwing());
}

TEST_F(HouseIncomeTest, AHouseWithoutAnAnimatorStillThrows) {
  MakeHouse(1);
  // The throw trigger is an extra: a coin must appear even when there is no animator to fire it
  // on.
  World().GetPool<AnimatorRef>().Del(house_);
  Frames(1 + 16);
  EXPECT_EQ(Piled(), 1);
}

TEST_F(HouseIncomeTest, AFailedSpawnIsTriedAgainEveryFrame) {
  MakeHouse(1);
  pool_->failing = true;
  // One frame starts the batch, 16 bring the first coin due, and 5 more pass with the pool
  // refusing.
  Frames(1 + 16 + 5);
  EXPECT_EQ(Piled(), 0);
  // A failed try uses up nothing, so the whole batch of 3 is still owed.
  EXPECT_EQ(World().GetPool<CanSpawnMoney>().Get(house_).SpawnCount, 3);
  const std::size_t tries = pool_->keys.size();
  // Once a coin is due, a failure does not start another quarter second: each further frame makes
  // exactly one try, and the first one that succeeds adds the coin.
  Frames(1);
  EXPECT_EQ(pool_->keys.size(), tries + 1);
  pool_->failing = false;
  Frames(1);
  EXPECT_EQ(Piled(), 1);
}

TEST_F(HouseIncomeTest, PickingTheFirstCoinMovesEveryLaterCoinUpACellInTheSameFrame) {
  MakeHouse(0);
  Pile(4);
  Frames(1);
  // With 3 columns, index 3 is column 0 of row 1, and rows run towards minus z by the coin's depth
  // of 1.
  ASSERT_FLOAT_EQ(Local(pool_->coins[3]).z, -1.0f) << "coin 3 opens the second row";
  World().GetPool<CraftResourcePicked>().Add(pool_->coins[0]);
  Frames(1);
  EXPECT_EQ(Piled(), 3);
  EXPECT_FLOAT_EQ(Local(pool_->coins[1]).x, 0.0f);
  // Coin 3 now has index 2, the last cell of the first row, so it goes from (0, 0, -1) to (2, 0,
  // 0).
  EXPECT_FLOAT_EQ(Local(pool_->coins[3]).x, 2.0f);
  EXPECT_FLOAT_EQ(Local(pool_->coins[3]).z, 0.0f);
}

TEST_F(HouseIncomeTest, CoinsBackInTheirPoolOrGoneLeaveThePileAndFreeTheirCells) {
  MakeHouse(0, 3);
  Pile(3);
  Frames(1);
  EXPECT_TRUE(label_->ActiveSelf());
  // Two ways out of the pile: coin 0 loses Spawned, as when its pool takes it back, and coin 1
  // loses its whole object. Neither is marked as picked.
  World().GetPool<Spawned>().Del(pool_->coins[0]);
  engine.Destroy(*pool_->objects[1]);
  Frames(2);
  EXPECT_EQ(Stack().resourcesList, (std::vector{Pack(pool_->coins[2])}));
  EXPECT_FALSE(label_->ActiveSelf()) << "a pile below its capacity hides the label";
  // Coin 2 was at x = 2 and is now first in the list, so it moves to x = 0.
  EXPECT_FLOAT_EQ(Local(pool_->coins[2]).x, 0.0f);
}

TEST_F(HouseIncomeTest, ACoinInFlightKeepsItsJumpAndNothingIsPlacedWithoutAFirstResource) {
  MakeHouse(0);
  Pile(2);
  World().GetPool<IgnoreSorting>().Add(pool_->coins[1]);
  // (9, 9, 9) is no cell of this pile, and coin 1 would be sorted to (1, 0, 0), so any placement
  // would show.
  pool_->objects[1]->GetTransform().SetLocalPosition({9.0f, 9.0f, 9.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(Local(pool_->coins[1]).x, 9.0f);

  // Coin 1 may be sorted again, but the first coin has lost its CraftResource. That stops
  // placement for the whole pile, not just for coin 0.
  World().GetPool<CraftResource>().Del(pool_->coins[0]);
  World().GetPool<IgnoreSorting>().Del(pool_->coins[1]);
  Frames(1);
  EXPECT_FLOAT_EQ(Local(pool_->coins[1]).x, 9.0f);
}

}  // namespace
}  // namespace game::world_test
