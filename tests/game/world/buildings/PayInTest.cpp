/*
 * Checks how a character pays held resources into an upgradable building, first as bare arithmetic
 * and then through the running systems. The table test calls PayInLanding directly on a hand-made
 * building and zone. The fixture tests admit the character to a building, after which a request
 * (IsDropping) leads to a token, a throw and a landing, and the landing moves resources from the
 * wallet to the building's counts. The zone's CanInteract carries the batch size from one landing
 * to the next, so removing that component also forgets the batch. Timing is counted in frames, and
 * the expected counts depend on the order in which the systems are listed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../resources/ResourcesFixture.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SaveKeys.h"
#include "game/world/buildings/CharacterDropResourceSystem.h"
#include "game/world/buildings/CheckUpgradeUpgradableBuildingSystem.h"
#include "game/world/buildings/PayInBatch.h"
#include "game/world/buildings/ResourceDroppingSystem.h"
#include "game/world/buildings/UpgradableBuildingMarkCharacterDropResourceSystem.h"
#include "game/world/buildings/UpgradeUpgradableBuildingSystem.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/HasID.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/Spawned.h"
#include "tests/support/LogCapture.h"

namespace game::world_test {
namespace {

using brevix::BXTag;
using platform::ecs::Entity;

const BXTag& kWood = BXTags::Resource_Wood;
const BXTag& kRock = BXTags::Resource_Rock;
constexpr int kMax = std::numeric_limits<int>::max();

// One call of PayInLanding with the state before and after it. The batch is the zone's
// InteractionValue, where 0 means that nothing has landed since admission and counts as 1. With 10
// owed and 50 held, batches of 1, 2 and 4 leave 3 owed, so the fourth landing pays 3 of its 8.
struct LandingCase {
  std::string name;
  std::vector<UpgradePriceData> price;  // of the next level
  int paid;                             // of wood, before the landing
  int holding;
  int batch;
  bool inZone;
  int units;
  int batchAfter;
  int walletAfter;
  int paidAfter;
};

// The units paid are the smallest of batch, holding and what is still owed, and not below 0. The
// batch doubles only if it was paid in full: with 1 of 3 paid and a batch of 2, the 2 owed equal
// the batch, so it still grows to 4. With 3 held against a batch of 8, it stays 8.
TEST(PayInLandingTest, ALandingMovesTheBatchLimitedByWhatIsHeldAndOwedAndDoublesItWhenNothingLimitedIt) {
  const std::vector<LandingCase> cases = {
      {"first landing after admission", {{kWood, 10}}, 0, 50, 0, true, 1, 2, 49, 1},
      {"second", {{kWood, 10}}, 1, 49, 2, true, 2, 4, 47, 3},
      {"third", {{kWood, 10}}, 3, 47, 4, true, 4, 8, 43, 7},
      {"the remainder limits and the batch stays", {{kWood, 10}}, 7, 43, 8, true, 3, 8, 40, 10},
      {"a price of 1", {{kWood, 1}}, 0, 5, 0, true, 1, 2, 4, 1},
      {"a price of 3, first", {{kWood, 3}}, 0, 5, 0, true, 1, 2, 4, 1},
      {"a price of 3, second", {{kWood, 3}}, 1, 4, 2, true, 2, 4, 2, 3},
      {"holding nothing pays nothing and keeps the batch", {{kWood, 10}}, 0, 0, 4, true, 0, 4, 0, 0},
      {"holding less than the batch", {{kWood, 10}}, 0, 3, 8, true, 3, 8, 0, 3},
      {"a negative count pays nothing", {{kWood, 10}}, 0, -3, 2, true, 0, 2, -3, 0},
      {"out of the zone", {{kWood, 10}}, 0, 5, 4, false, 0, -1, 5, 0},
      {"already paid beyond the price", {{kWood, 10}}, 12, 5, 2, true, 0, 2, 5, 12},
      {"a price that does not name the resource limits nothing", {{kRock, 5}}, 0, 9, 8, true, 8, 16, 1, 8},
      {"an entry without a tag names every resource", {{BXTag{}, 2}}, 0, 9, 8, true, 2, 8, 7, 2},
      {"the first entry naming it counts", {{kWood, 4}, {kWood, 100}}, 0, 50, 8, true, 4, 8, 46, 4},
      {"a doubling past the int range saturates",
       {{kWood, kMax}},
       0,
       kMax,
       1 << 30,
       true,
       1 << 30,
       kMax,
       kMax - (1 << 30),
       1 << 30},
      {"the largest batch stays the largest", {{kWood, kMax}}, 0, kMax, kMax, true, kMax, kMax, 0, kMax},
  };
  for (const LandingCase& test : cases) {
    SCOPED_TRACE(test.name);
    UpgradableBuilding building;
    // The building stays at its default level, so the price being paid is that of index 1.
    building.upgradesData.resize(2);
    building.upgradesData[1].upgradePricesData = test.price;
    // A zero is left out of the map, so these cases also cover a resource that has no count yet.
    if (test.paid != 0) building.currentResourceCounts[kWood] = test.paid;
    CanInteract zone;
    zone.InteractionValue = test.batch;
    // A null zone stands for a character who has left: nothing is paid, and there is no batch to
    // update.
    const int units = PayInLanding(building, test.inZone ? &zone : nullptr, kWood, test.holding);
    EXPECT_EQ(units, test.units);
    if (test.inZone) {
      EXPECT_EQ(zone.InteractionValue, test.batchAfter);
    }
    EXPECT_EQ(test.holding - units, test.walletAfter);
    // Indexing creates a missing entry with 0, so this holds whether or not the landing stored a
    // count.
    EXPECT_EQ(building.currentResourceCounts[kWood], test.paidAfter);
  }
}

// The pay-in systems with the marking before them and the check and upgrade
// after, over the real pools of the wood and rock items.
class PayInTest : public ResourcesFixture {
 protected:
  PayInTest() {
    // Each system picks up what the one before it left in the same frame: the request, then its
    // token, then the throw. The check and the upgrade come last, so a level paid for by a landing
    // is bought in the following frame.
    AddFrameList<UpgradableBuildingMarkCharacterDropResourceSystem, CharacterDropResourceSystem, ResourceDroppingSystem,
                 CheckUpgradeUpgradableBuildingSystem, UpgradeUpgradableBuildingSystem>();
    character_ = MakeCharacter({0.0f, 0.0f, 0.0f});
    platform::GameObject& object = *World().GetPool<brevix::SceneObjectRef>().Get(character_).instance.Get();
    // The drop point is a child of the character, so its place is relative to it, 1.5 above its
    // origin.
    dropPoint_ = &engine.CreateGameObject("Drop Point", object);
    dropPoint_->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    World().GetPool<CanDropResource>().Add(character_).dropPoint = dropPoint_;
  }

  // Makes a loaded building at level 0 with three levels, of which only level 1 has a price. Its
  // object goes into buildings_ in order of creation, which is how tests later move or destroy it
  // by index.
  Entity MakeBuilding(std::vector<UpgradePriceData> price, platform::Vec3 position = {6.0f, 0.0f, 0.0f}) {
    platform::GameObject& object = MakeObject("Building " + std::to_string(buildings_.size()));
    object.GetTransform().SetPosition(position);
    const Entity entity = MakeEntity(object);
    UpgradableBuilding& building = World().GetPool<UpgradableBuilding>().Add(entity);
    building.upgradesData.resize(3);
    building.upgradesData[1].upgradePricesData = std::move(price);
    World().GetPool<IsLoaded>().Add(entity);
    buildings_.push_back(&object);
    return entity;
  }
  // Puts the character into the building's zone. If the zone component was removed before, a new
  // one is added and its batch starts from 0 again.
  void Admit(Entity building) {
    World().GetPool<CanInteract>().GetOrAdd(building).InteractingPackedEntity.Add(Pack(character_));
  }
  // Looks the count up without indexing, so asking does not add an entry to the building's counts.
  [[nodiscard]] int Paid(Entity building, const BXTag& tag) {
    const auto& counts = World().GetPool<UpgradableBuilding>().Get(building).currentResourceCounts;
    const auto found = counts.find(tag);
    return found != counts.end() ? found->second : 0;
  }
  // Tokens on their way, meaning spawned items that carry the drop mark. One that has gone back to
  // its pool is no longer found here.
  [[nodiscard]] std::vector<Entity> Tokens() const {
    std::vector<Entity> tokens;
    for (const Entity item : World().Filter<Spawned, InventoryResourceDropStarted>().End()) tokens.push_back(item);
    return tokens;
  }
  [[nodiscard]] bool Requested() const { return World().GetPool<IsDropping>().Has(character_); }

  // Runs frames until the wood count changes; the frames it took, or -1.
  int FramesUntilWoodChanges(int limit = 40) {
    const int before = wallet_->GetResourceCount(kWood);
    for (int frame = 1; frame <= limit; ++frame) {
      // Checked before every frame, so a second token made while the first still flies fails the
      // test at once.
      EXPECT_LE(Tokens().size(), 1u) << "one token in flight per character";
      Frames(1);
      if (wallet_->GetResourceCount(kWood) != before) return frame;
    }
    return -1;
  }

  Entity character_ = -1;
  platform::GameObject* dropPoint_ = nullptr;
  std::vector<platform::GameObject*> buildings_;
};

// The 10 owed are paid as 1, 2, 4 and 3, which takes the wallet from 50 through 49, 47 and 43 to
// 40.
TEST_F(PayInTest, TokensLandOneAtATimeInDoublingBatchesUntilTheLevelIsPaid) {
  wallet_->AddResource(kWood, 50);
  const Entity building = MakeBuilding({{kWood, 10}});
  Admit(building);
  std::vector<int> wallet;
  std::vector<int> periods;
  for (int landing = 0; landing < 4; ++landing) {
    // Each count starts right after the frame of the previous landing, so the periods can be
    // compared directly.
    periods.push_back(FramesUntilWoodChanges());
    wallet.push_back(wallet_->GetResourceCount(kWood));
  }
  EXPECT_EQ(wallet, (std::vector<int>{49, 47, 43, 40}));
  // Request, token and throw in one frame, whose tween update is the throw's first: the landing comes in the
  // 13th update (0.2 s is 12.8 frames), and the next request in the frame after a landing.
  EXPECT_EQ(periods, (std::vector<int>{13, 13, 13, 13}));
  EXPECT_TRUE(World().GetPool<NeedSave>().Has(building));
  // The last landing came after the systems of its frame had run, so the check and the upgrade
  // need one more.
  Frames(1);
  EXPECT_EQ(World().GetPool<UpgradableBuilding>().Get(building).currentLevel, 1);
  // Buying the level removes the character's admission. The 30 frames are more than two periods of
  // 13, long enough for any further payment to land.
  EXPECT_EQ(FramesUntilWoodChanges(30), -1) << "the zone must admit again";
  EXPECT_TRUE(Tokens().empty());
}

TEST_F(PayInTest, ALandingStoresTheWalletAndTheBuildingsRecordTogetherAtOnce) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  // The building's saved record is keyed by this id, and the log line names it too.
  World().GetPool<HasID>().Add(building).id = 42;
  const platform::testing::LogCapture log;
  Admit(building);
  ASSERT_EQ(FramesUntilWoodChanges(), 13);
  EXPECT_EQ(log.MessagesStartingWith("Economy: "),
            std::vector<std::string>{"Economy: paid 1 Resource/Wood into building 42 at level 0"});
  // No saving system runs in this list: the landing itself wrote both keys.
  const auto saved = Save()->Load<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, {});
  // The sizes are asserted before indexing, so a missing record ends the test instead of reading
  // past the list.
  ASSERT_EQ(saved.containers.size(), 1u);
  EXPECT_EQ(saved.containers[0].id, 42);
  ASSERT_EQ(saved.containers[0].currentResourcesCounts.size(), 1u);
  EXPECT_EQ(saved.containers[0].currentResourcesCounts[0].count, 1);
  // The default of -1 tells a key that was not written apart from a stored count. One of the 5
  // wood has been paid.
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Resource(kWood), -1), 4);
}

// The target position is fixed at the throw. The building moves 8 units away after the first
// frame, and the token must still come down at the old place.
TEST_F(PayInTest, TheTokenStartsAtTheDropPointAndLandsWhereTheBuildingWasWhenThrown) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  Admit(building);
  Frames(1);
  const std::vector<Entity> tokens = Tokens();
  ASSERT_EQ(tokens.size(), 1u);
  platform::Transform& token = TransformOf(tokens[0]);
  EXPECT_TRUE(World().GetPool<InventoryResourceDropInProgress>().Has(tokens[0]));
  buildings_[0]->GetTransform().SetPosition({6.0f, 0.0f, 8.0f});
  Frames(11);
  // After 12 of 12.8 frames the token is almost there. A tolerance of 1 allows for the rest of the
  // flight but not for the new place, which is 8 away.
  EXPECT_NEAR(glm::distance(token.Position(), platform::Vec3(6.0f, 0.0f, 0.0f)), 0.0f, 1.0f);
  Frames(1);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 4);
}

// The landing looks for the zone when it happens, not when the token was thrown. Without one it
// pays 0, yet it still marks the building for saving, ends the request and returns the token.
TEST_F(PayInTest, LeavingTheZoneWhileATokenFliesPaysNothingButStillSavesTheBuilding) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  Admit(building);
  Frames(1);
  World().GetPool<CanInteract>().Del(building);
  // With the frame of the throw this makes 15, safely past the landing in the 13th.
  Frames(14);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 5);
  EXPECT_EQ(Paid(building, kWood), 0);
  EXPECT_TRUE(World().GetPool<NeedSave>().Has(building));
  EXPECT_FALSE(Requested());
  EXPECT_TRUE(Tokens().empty()) << "the token is back in its pool";

  Admit(building);
  EXPECT_EQ(FramesUntilWoodChanges(), 13);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 4) << "re-entering starts the batch at 1 again";
}

// The request must end even though its target no longer exists, because a character with a request
// still open could not start another one.
TEST_F(PayInTest, ABuildingGoneWhileItsTokenFliesEndsTheRequestSoPayingGoesOnElsewhere) {
  wallet_->AddResource(kWood, 5);
  const Entity first = MakeBuilding({{kWood, 10}});
  Admit(first);
  Frames(1);
  ASSERT_EQ(Tokens().size(), 1u);
  engine.Destroy(*buildings_[0]);
  Frames(14);
  EXPECT_FALSE(Requested());
  EXPECT_TRUE(Tokens().empty());
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 5);

  // The second building has its own count and zone, so its first landing pays 1.
  const Entity second = MakeBuilding({{kWood, 10}}, {-6.0f, 0.0f, 0.0f});
  Admit(second);
  EXPECT_EQ(FramesUntilWoodChanges(), 13);
  EXPECT_EQ(Paid(second, kWood), 1);
}

// The marking would not choose a building that is gone, so the request is made by hand with a
// packed entity taken before the destruction. Spawning the token, finding the target gone and
// giving the token back all happen in one frame.
TEST_F(PayInTest, ATokenWhoseBuildingIsGoneBeforeTheThrowGoesBackToItsPool) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  const platform::ecs::PackedEntity gone = Pack(building);
  engine.Destroy(*buildings_[0]);
  Frames(1);
  IsDropping& request = World().GetPool<IsDropping>().Add(character_);
  request.resourceTag = kWood;
  request.dropTargetPackedEntity = gone;
  Frames(1);
  EXPECT_FALSE(Requested());
  EXPECT_TRUE(Tokens().empty());
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 5);
}

// The tag has no resource record, so there is nothing to spawn. Unlike a failed spawn, which is
// tried again, this ends the request in its first frame.
TEST_F(PayInTest, AResourceWithoutARecordEndsItsRequestWithoutAToken) {
  const Entity building = MakeBuilding({{kWood, 10}});
  IsDropping& request = World().GetPool<IsDropping>().Add(character_);
  request.resourceTag = BXTags::Player_Player;
  request.dropTargetPackedEntity = Pack(building);
  platform::testing::LogCapture log;
  Frames(1);
  EXPECT_FALSE(Requested());
  EXPECT_TRUE(Tokens().empty());
}

// Whether the building is open is decided again at the landing. Level 2 is the last of three, so a
// token thrown while level 1 was still being paid for pays nothing.
TEST_F(PayInTest, ALandingOnABuildingNoLongerOpenPaysNothing) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  Admit(building);
  Frames(1);
  World().GetPool<UpgradableBuilding>().Get(building).currentLevel = 2;
  Frames(14);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 5);
  EXPECT_EQ(Paid(building, kWood), 0);
  EXPECT_FALSE(Requested());
}

// Without IsLoaded the marking passes the building over. The 20 frames would be enough for a
// landing if a request were made.
TEST_F(PayInTest, ABuildingWhoseSavedStateIsNotRestoredYetTakesNoPayment) {
  wallet_->AddResource(kWood, 5);
  const Entity building = MakeBuilding({{kWood, 10}});
  World().GetPool<IsLoaded>().Del(building);
  Admit(building);
  Frames(20);
  EXPECT_FALSE(Requested());
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 5);
}

}  // namespace
}  // namespace game::world_test
