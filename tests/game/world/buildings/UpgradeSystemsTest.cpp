/*
 * Checks when a building may be paid into, what the next level costs, and how paid or requested
 * levels are applied. The rule functions are tested on plain values, and the systems on entities
 * in frame order: marking asks the player for a resource, the check turns a fully paid price into
 * a CanBeUpgraded request, and the two upgrade systems carry requests out. CanBeUpgraded is the
 * link between these steps, so tests also add it by hand to start from the upgrade. A station
 * additionally passes requests on to its wheels, which relies on the station upgrade running
 * before the building upgrade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingsFixture.h"
#include "framework/entities/BXEntityMappingService.h"
#include "game/data/generated/BXTags.h"
#include "game/world/buildings/CheckUpgradeUpgradableBuildingSystem.h"
#include "game/world/buildings/UpgradableBuildingMarkCharacterDropResourceSystem.h"
#include "game/world/buildings/UpgradeRules.h"
#include "game/world/buildings/UpgradeStationSystem.h"
#include "game/world/buildings/UpgradeUpgradableBuildingSystem.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/Station.h"
#include "game/world/components/StationWheel.h"

namespace game::world_test {
namespace {

using brevix::BXTag;
using platform::ecs::Entity;

const BXTag& kWood = BXTags::Resource_Wood;
const BXTag& kRock = BXTags::Resource_Rock;

// Index 0 is the unbuilt state and has no price. The level is stored unchecked, so callers can
// pass one that is out of range.
UpgradableBuilding ThreeLevels(int level) {
  UpgradableBuilding building;
  building.upgradesData.resize(3);
  building.upgradesData[1].upgradePricesData = {{kWood, 5}};
  building.upgradesData[2].upgradePricesData = {{kWood, 5}};
  building.currentLevel = level;
  return building;
}

struct OpenCase {
  std::string name;
  int level;
  bool wheel;
  bool limited;  // an energy limit of 2
  int energy;
  bool open;
};

// The conditions add up: there must be a level left, a wheel must already be built, and the energy
// must reach the limit if there is one. A wheel at level 1 with 0 energy against a limit of 2 is
// therefore shut, though it is built.
TEST(OpenForPaymentTest, ABuildingTakesPaymentOnlyBelowItsLastLevelUnlessAnUnbuiltWheelOrShortOfEnergy) {
  const std::vector<OpenCase> cases = {
      {"unbuilt", 0, false, false, 0, true},
      {"built, one more level", 1, false, false, 0, true},
      {"at its last level", 2, false, false, 0, false},
      {"past its last level", 5, false, false, 0, false},
      {"a negative level", -1, false, false, 0, false},
      {"an unbuilt wheel", 0, true, false, 0, false},
      {"a built wheel", 1, true, false, 0, true},
      {"a wheel at its last level", 2, true, false, 0, false},
      {"energy short of the limit", 0, false, true, 1, false},
      {"energy at the limit", 0, false, true, 2, true},
      {"energy above the limit", 0, false, true, 3, true},
      {"a built wheel short of energy", 1, true, true, 0, false},
  };
  for (const OpenCase& test : cases) {
    SCOPED_TRACE(test.name);
    const EnergyLimit limit{2};
    // A null limit means that energy plays no part, so the 0 energy in the first cases shuts
    // nothing.
    EXPECT_EQ(IsOpenForPayment(ThreeLevels(test.level), test.wheel, test.limited ? &limit : nullptr, test.energy),
              test.open);
  }
  EXPECT_FALSE(IsOpenForPayment(UpgradableBuilding{}, false, nullptr, 0)) << "no levels authored";
}

TEST(UpgradeRulesTest, TheNextPriceAndTheClampedLevel) {
  UpgradableBuilding building = ThreeLevels(0);
  EXPECT_EQ(NextLevelPrices(building).size(), 1u);
  building.currentLevel = 2;
  // Level 2 is the last of three, so no index 3 is read and the price list is empty. An empty list
  // here means nothing to buy, whereas for a lower level it means a free one.
  EXPECT_TRUE(NextLevelPrices(building).empty());
  building.currentLevel = 9;
  EXPECT_TRUE(NextLevelPrices(building).empty()) << "no read past the levels";
  EXPECT_EQ(ClampLevel(building, 9), 2);
  EXPECT_EQ(ClampLevel(building, -4), 0);
  // This read changes the building: the missing tag is entered with 0, so iterating the counts
  // afterwards would meet it.
  EXPECT_EQ(Extensions::GetCurrentResourceCount(building, kRock), 0);
  EXPECT_EQ(building.currentResourceCounts.count(kRock), 1u) << "a tag read enters the counts with 0";
}

// The marking, the check and both upgrades, in their order in the frame list.
class UpgradeSystemsTest : public BuildingsFixture {
 protected:
  UpgradeSystemsTest() {
    // The station upgrade must come before the building upgrade. It consumes the station's own
    // request and adds requests for the wheels, which the building upgrade then applies in the
    // same frame. No system here makes tokens, so a request for payment stays until a test removes
    // it.
    AddList<UpgradableBuildingMarkCharacterDropResourceSystem, CheckUpgradeUpgradableBuildingSystem,
            UpgradeStationSystem, UpgradeUpgradableBuildingSystem>(ListStage::Frame);
    Start();
    player_entity_ = MakeEntity(MakeObject("Player"));
  }

  // The outer list is indexed by level, so its first entry belongs to the unbuilt state and is
  // left empty by the tests. Pass false for loaded to get a building whose saved state has not
  // been restored.
  Entity MakeBuilding(const std::string& name, const std::vector<std::vector<Price>>& levels, bool loaded = true) {
    platform::GameObject& object = MakeBuildingObject(name, levels);
    objects_.push_back(&object);
    const Entity entity = MakeEntity(object);
    if (loaded) World().GetPool<IsLoaded>().Add(entity);
    return entity;
  }
  // Enters the player into the building's zone, adding the zone component if an upgrade or a test
  // removed it.
  void Admit(Entity building) {
    World().GetPool<CanInteract>().GetOrAdd(building).InteractingPackedEntity.Add(Pack(player_entity_));
  }
  [[nodiscard]] const IsDropping* Request() const { return World().GetPool<IsDropping>().Find(player_entity_); }
  void Give(const BXTag& tag, int count) { resources_->AddResource(tag, count); }

  Entity player_entity_ = -1;
  std::vector<platform::GameObject*> objects_;
};

// Wood comes first in the price, but the player has none, so it is reported as lacking and the
// rock is asked for instead. The request stays the same while the report repeats each frame.
TEST_F(UpgradeSystemsTest, TheMarkingAsksForTheFirstOwedResourceThePlayerHoldsAndTellsOfTheOnesLacking) {
  const Entity workshop = MakeBuilding("Workshop", {{}, {{kWood, 10}, {kRock, 5}}});
  Give(kRock, 3);
  Admit(workshop);
  Frames(3);
  ASSERT_NE(Request(), nullptr);
  EXPECT_EQ(Request()->resourceTag, kRock);
  EXPECT_EQ(Request()->dropTargetPackedEntity, Pack(workshop));
  EXPECT_FALSE(Request()->resourceSpawned);
  EXPECT_EQ(notEnough_, (std::vector<BXTag>{kWood, kWood, kWood})) << "every frame in the zone";

  // The rock is paid; only the wood is owed now, and the level waits for it.
  World().GetPool<IsDropping>().Del(player_entity_);
  Building(workshop).currentResourceCounts[kRock] = 5;
  notEnough_.clear();
  Frames(2);
  EXPECT_EQ(Request(), nullptr);
  EXPECT_EQ(notEnough_, (std::vector<BXTag>{kWood, kWood}));
  EXPECT_EQ(Building(workshop).currentLevel, 0);

  // A single wood is enough for a request, although 10 are owed, since payment goes in parts.
  Give(kWood, 1);
  Frames(1);
  ASSERT_NE(Request(), nullptr);
  EXPECT_EQ(Request()->resourceTag, kWood);
}

// Three separate reasons to ask for nothing: the saved state is not restored, level 1 is the last
// of two, or the energy is below the limit of 2.
TEST_F(UpgradeSystemsTest, NoOneIsAskedToPayIntoABuildingNotYetLoadedOrShut) {
  const Entity unloaded = MakeBuilding("Unloaded", {{}, {{kWood, 10}}}, /*loaded=*/false);
  const Entity built = MakeBuilding("Built", {{}, {{kWood, 10}}});
  Building(built).currentLevel = 1;
  const Entity limited = MakeBuilding("Bridge", {{}, {{kWood, 10}}});
  World().GetPool<EnergyLimit>().Add(limited).energyLimitValue = 2;
  // Enough wood for any of the prices, so a missing request cannot be due to an empty wallet.
  Give(kWood, 20);
  for (const Entity building : {unloaded, built, limited}) {
    Admit(building);
    Frames(2);
    EXPECT_EQ(Request(), nullptr);
    // Takes the player out again, so each building is judged alone.
    World().GetPool<CanInteract>().Del(building);
  }
  player_->SetCurrentEnergyCount(2);
  Admit(limited);
  Frames(1);
  EXPECT_NE(Request(), nullptr) << "the energy reached the limit";
}

// The check and the upgrade both act in the one frame. The price is taken off the counts, leaving
// 13 - 10 = 3 wood and 5 - 5 = 0 rock. Level 2 costs 20, so the 3 left over do not buy it.
TEST_F(UpgradeSystemsTest, APaidLevelIsBoughtKeepingTheSurplusAndTheZoneMustAdmitAgain) {
  const Entity workshop = MakeBuilding("Workshop", {{}, {{kWood, 10}, {kRock, 5}}, {{kWood, 20}}});
  Admit(workshop);
  Building(workshop).currentResourceCounts[kWood] = 13;
  Building(workshop).currentResourceCounts[kRock] = 5;
  Frames(1);
  EXPECT_EQ(Building(workshop).currentLevel, 1);
  EXPECT_EQ(Building(workshop).currentResourceCounts.at(kWood), 3) << "the surplus counts towards level 2";
  EXPECT_EQ(Building(workshop).currentResourceCounts.at(kRock), 0);
  EXPECT_EQ(levelEvents_, (std::vector<LevelEvent>{{objects_[0], 1}}));
  EXPECT_TRUE(World().GetPool<NeedSave>().Has(workshop));
  // With the admission gone, payment towards level 2 cannot begin until the zone lets the player
  // in again.
  EXPECT_FALSE(World().GetPool<CanInteract>().Has(workshop));
  EXPECT_FALSE(World().GetPool<CanBeUpgraded>().Has(workshop));
  // Just the object of the level reached is active; those below and above it are hidden.
  EXPECT_FALSE(Building(workshop).upgradesData[0].buildingObject->ActiveSelf());
  EXPECT_TRUE(Building(workshop).upgradesData[1].buildingObject->ActiveSelf());
  EXPECT_FALSE(Building(workshop).upgradesData[2].buildingObject->ActiveSelf());
}

// An empty price counts as paid, so the check asks for one level each frame until the last.
// Loading matters here because raising a level before the saved one is restored would build on the
// wrong state.
TEST_F(UpgradeSystemsTest, FreeLevelsRiseOnePerFrameOnceLoadedAndTheLastTakesNoMore) {
  const Entity unloaded = MakeBuilding("Unloaded", {{}, {}, {}}, /*loaded=*/false);
  const Entity free = MakeBuilding("Free", {{}, {}, {}});
  Frames(1);
  EXPECT_EQ(Building(free).currentLevel, 1);
  EXPECT_EQ(Building(unloaded).currentLevel, 0) << "the check waits for the load";
  Frames(1);
  EXPECT_EQ(Building(free).currentLevel, 2);
  Frames(2);
  EXPECT_EQ(Building(free).currentLevel, 2);
  EXPECT_EQ(levelEvents_, (std::vector<LevelEvent>{{objects_[1], 1}, {objects_[1], 2}}));

  // Made by hand, because the check asks for nothing at the last level.
  World().GetPool<CanBeUpgraded>().Add(free).levelsCount = 1;
  Frames(1);
  EXPECT_TRUE(World().GetPool<CanBeUpgraded>().Has(free)) << "a request at the last level stays in place";
  EXPECT_EQ(Building(free).currentLevel, 2);
}

struct RequestCase {
  int levels;
  int reached;
  std::vector<int> events;  // levels told, 1 being a build
};

// The upgrade applies a request without asking whether it was paid. Asking for 9 levels of a
// building whose last index is 4 stops at 4, and one event names the final level rather than each
// one passed. A request for 0 levels tells nothing but still marks the building for saving.
TEST_F(UpgradeSystemsTest, ARequestOfSeveralLevelsTellsOnlyTheLevelReached) {
  const std::vector<RequestCase> cases = {{0, 0, {}}, {1, 1, {1}}, {3, 3, {3}}, {9, 4, {4}}};
  for (const RequestCase& test : cases) {
    SCOPED_TRACE(test.levels);
    levelEvents_.clear();
    // The price of 1 keeps the check from adding free levels to those requested.
    const Entity building = MakeBuilding("Tower", {{}, {{kWood, 1}}, {{kWood, 1}}, {{kWood, 1}}, {{kWood, 1}}});
    World().GetPool<CanBeUpgraded>().Add(building).levelsCount = test.levels;
    Frames(1);
    EXPECT_EQ(Building(building).currentLevel, test.reached);
    std::vector<int> told;
    for (const LevelEvent& event : levelEvents_) told.push_back(event.level);
    EXPECT_EQ(told, test.events);
    EXPECT_TRUE(Building(building).upgradesData[static_cast<std::size_t>(test.reached)].buildingObject->ActiveSelf());
    EXPECT_TRUE(World().GetPool<NeedSave>().Has(building));
    // Removes the tower and lets a frame pass, so the next case starts without it.
    engine.Destroy(*objects_.back());
    Frames(1);
  }
}

class StationUpgradeTest : public UpgradeSystemsTest {
 protected:
  // A station whose three level objects are wheels of three levels each.
  Entity MakeStation() {
    // Neither the wheels nor the station are marked as loaded, so the check leaves them alone and
    // their free levels do not rise by themselves. Changes of level in these tests come from
    // CanBeUpgraded requests.
    std::vector<platform::GameObject*> wheelObjects;
    for (int k = 0; k < 3; ++k) {
      platform::GameObject& wheel = MakeBuildingObject("Wheel " + std::to_string(k), {{}, {}, {}});
      // Has to be on the object before MakeEntity, so the entity is known as a wheel from the
      // start.
      wheel.AddBehaviour<StationWheelWrapper>();
      wheels_.push_back(MakeEntity(wheel));
      wheelObjects.push_back(&wheel);
    }
    graphic_ = &engine.CreateGameObject("Mill");
    graphic_->SetActive(false);
    platform::GameObject& object = MakeBuildingObject("Watermill", {{}, {{kWood, 10}}, {{kRock, 10}}});
    object.AddBehaviour<StationWrapper>().SetValue({graphic_});
    const Entity station = MakeEntity(object);
    // Replaces the level objects made by MakeBuildingObject. Wheel k now belongs to level k, and
    // this is how the station finds its wheels.
    for (std::size_t k = 0; k < 3; ++k) Building(station).upgradesData[k].buildingObject = wheelObjects[k];
    return station;
  }
  // Levels in the order the wheels were made, which is also the order of the station's levels.
  [[nodiscard]] std::vector<int> WheelLevels() {
    std::vector<int> levels;
    for (const Entity wheel : wheels_) levels.push_back(Building(wheel).currentLevel);
    return levels;
  }

  std::vector<Entity> wheels_;
  platform::GameObject* graphic_ = nullptr;
};

// Reaching level 2 covers the wheels of levels 0, 1 and 2, and each is built to level 1. The
// station's level is not passed on to them.
TEST_F(StationUpgradeTest, AStationReachingALevelBuildsItsUnbuiltWheelsUpToIt) {
  const Entity station = MakeStation();
  World().GetPool<CanBeUpgraded>().Add(station).levelsCount = 2;
  Frames(1);
  EXPECT_EQ(Building(station).currentLevel, 2);
  EXPECT_TRUE(graphic_->ActiveSelf());
  EXPECT_TRUE(World().GetPool<NeedSave>().Has(station));
  EXPECT_FALSE(World().GetPool<CanBeUpgraded>().Has(station)) << "the building upgrade does not apply it again";
  // The building upgrade runs right after the station's, so the wheels rise in the same frame.
  EXPECT_EQ(WheelLevels(), (std::vector<int>{1, 1, 1}));
  // Further frames show that the wheels, now built, are not raised again.
  Frames(2);
  EXPECT_EQ(WheelLevels(), (std::vector<int>{1, 1, 1})) << "one level each";
}

// A request for 0 levels leaves the station unbuilt, so even the wheel of level 0 must wait and
// the graphic stays off.
TEST_F(StationUpgradeTest, ASavedStationStillAtLevelZeroBuildsNoWheel) {
  const Entity station = MakeStation();
  World().GetPool<CanBeUpgraded>().Add(station).levelsCount = 0;
  Frames(2);
  EXPECT_EQ(Building(station).currentLevel, 0);
  EXPECT_FALSE(graphic_->ActiveSelf());
  EXPECT_EQ(WheelLevels(), (std::vector<int>{0, 0, 0}));
}

// The first wheel is above level 0 and is skipped. The second reaches 2 by its own request, which
// the station must not replace with one for a single level. Only the third is built by the
// station.
TEST_F(StationUpgradeTest, AWheelWithARequestOfItsOwnOrAlreadyBuiltIsLeftAsItIs) {
  const Entity station = MakeStation();
  Building(wheels_[0]).currentLevel = 2;
  World().GetPool<CanBeUpgraded>().Add(wheels_[1]).levelsCount = 2;
  World().GetPool<CanBeUpgraded>().Add(station).levelsCount = 2;
  Frames(1);
  EXPECT_EQ(WheelLevels(), (std::vector<int>{2, 2, 1}));
}

}  // namespace
}  // namespace game::world_test
