/*
 * Checks both sides of the energy rules: how stations produce energy and what that energy opens.
 * In the first part, wheels add up into their station's count, the counts into the player's total,
 * and each station's counter shows its own share. In the second part, zones, next-level objects
 * and cables react to the player's total. Those tests set the total by hand and leave the summing
 * system out of the list, so nothing recomputes it between frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EnergyFixture.h"
#include "game/world/components/Cable.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/EnergyCounterGraphic.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/EnergyLimitCounterGraphic.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/energy/CableSystem.h"
#include "game/world/energy/UpdateEnergyCounterGraphicSystem.h"
#include "game/world/energy/UpdateEnergyLimitZoneSystem.h"
#include "game/world/energy/UpdateStationCurrentEnergyCountSystem.h"
#include "game/world/energy/UpdateUpgradableBuildingGraphicSystem.h"
#include "platform/ui/Text.h"

namespace game::world_test {
namespace {

// Describes a wheel as its energy per level and the level it stands at, which is used as an index
// into that list.
struct WheelCase {
  std::vector<int> energies;
  int level = 0;
};
// Level 0 stands for a station that has not been built.
struct StationCase {
  int level = 0;
  std::vector<WheelCase> wheels;
};
// Holds one perStation entry for each station, in the same order, because the test reads both
// lists with one index. The expected total is their sum.
struct EnergySumCase {
  std::string name;
  std::vector<StationCase> stations;
  int expected = 0;
  std::vector<int> perStation;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const EnergySumCase& c, std::ostream* out) { *out << c.name; }

// Takes only the parameter interface, because the fixture already brings in the ::testing::Test
// base and TestWithParam would add a second one.
class EnergySumTest : public EnergyFixture, public ::testing::WithParamInterface<EnergySumCase> {
 protected:
  EnergySumTest() {
    // Summing comes before the counters, so the texts can show the energy of the same frame.
    AddList<UpdateStationCurrentEnergyCountSystem, UpdateEnergyCounterGraphicSystem>(ListStage::Frame);
  }
};

TEST_P(EnergySumTest, TheEnergyIsTheSumOverBuiltStationsOfTheirWheelsAtTheirLevels) {
  const EnergySumCase& param = GetParam();
  std::vector<platform::ecs::Entity> stations;
  std::vector<platform::ui::Text*> counters;
  // Runs on across all the stations, so no two wheels share a name.
  int made = 0;
  for (const StationCase& station : param.stations) {
    std::vector<Made> wheels;
    for (const WheelCase& wheel : station.wheels) {
      wheels.push_back(MakeWheel("Wheel " + std::to_string(made++), wheel.energies, wheel.level));
    }
    const Made built = MakeStation("Station " + std::to_string(stations.size()), station.level, wheels);
    auto& counter = engine.CreateGameObject("Counter").AddBehaviour<platform::ui::Text>();
    World().GetPool<EnergyCounterGraphic>().Add(built.entity).counter = &counter;
    stations.push_back(built.entity);
    counters.push_back(&counter);
  }
  // Declared before the subscription because the callback holds a reference to it, and locals are
  // destroyed in reverse order.
  std::vector<int> raised;
  const platform::Subscription listener =
      player_->OnEnergyCountUpdated.Subscribe([&raised](int energy) { raised.push_back(energy); });
  // The second frame changes nothing, so a system that raised the event every frame would leave
  // two entries in the list.
  Frames(2);
  EXPECT_EQ(player_->GetCurrentEnergyCount(), param.expected);
  EXPECT_EQ(raised, param.expected == 0 ? std::vector<int>{} : std::vector<int>{param.expected})
      << "raised once, and only on a change";
  for (std::size_t i = 0; i < stations.size(); ++i) {
    EXPECT_EQ(World().GetPool<Station>().Get(stations[i]).currentEnergyCount, param.perStation[i]) << "station " << i;
    EXPECT_EQ(counters[i]->GetText(), std::to_string(param.perStation[i])) << "station " << i;
  }
}

// A station's level only decides whether it counts at all: in the case with a wheel past its
// upgrades, a level 1 station still gets 2 from its second wheel, while the first, at level 4 of a
// two-entry list, gives nothing. A wheel at level 0 gives its first entry, so {3, 5} yields 3. For
// several stations, 2 + 0 + 3 = 5, the middle one being unbuilt.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergySumTest,
    ::testing::Values(
        EnergySumCase{"NoStation", {}, 0, {}},
        EnergySumCase{"UnbuiltStationWithBuiltWheelsGivesNothing", {{0, {{{0, 1, 2}, 2}, {{0, 1, 2}, 1}}}}, 0, {0}},
        EnergySumCase{"FirstWheelBuilt", {{1, {{{0, 1, 2}, 1}, {{0, 1, 2}, 0}}}}, 1, {1}},
        EnergySumCase{"BothWheelsAtLevelOne", {{2, {{{0, 1, 2}, 1}, {{0, 1, 2}, 1}}}}, 2, {2}},
        EnergySumCase{"BothWheelsAtLevelTwo", {{2, {{{0, 1, 2}, 2}, {{0, 1, 2}, 2}}}}, 4, {4}},
        EnergySumCase{"AnUnbuiltWheelGivesItsFirstEntry", {{1, {{{3, 5}, 0}}}}, 3, {3}},
        EnergySumCase{"AWheelPastItsUpgradesGivesNothing", {{1, {{{0, 1}, 4}, {{0, 2}, 1}}}}, 2, {2}},
        EnergySumCase{"StationsAddUp", {{1, {{{0, 1, 2}, 2}}}, {0, {{{0, 5}, 1}}}, {2, {{{0, 3}, 1}}}}, 5, {2, 0, 3}}),
    [](const ::testing::TestParamInfo<EnergySumCase>& info) { return info.param.name; });

// The station's table mixes an empty entry 0, a real wheel worth 2, an object whose entity has no
// wheel, and a level without any object. Only the real wheel may count, and the others must be
// passed over.
TEST_F(EnergyFixture, ALevelObjectThatIsNoWheelCountsNothing) {
  AddList<UpdateStationCurrentEnergyCountSystem>(ListStage::Frame);
  const Made wheel = MakeWheel("Wheel", {0, 2}, 1);
  const Made station = MakeStation("Station", 2, {wheel, MakeMapped("Plain")});
  Building(station.entity).upgradesData.push_back({});  // a level without an object
  Frames(1);
  EXPECT_EQ(player_->GetCurrentEnergyCount(), 2);

  // The station's table is left as it was, so the total can drop to 0 only if the sum looks at the
  // wheel's entity again.
  World().DelEntity(wheel.entity);
  Frames(1);
  EXPECT_EQ(player_->GetCurrentEnergyCount(), 0) << "a wheel whose entity is gone counts nothing";
}

// An energy-limited building with its zone, counter, next-level gate and cable.
class EnergyGateTest : public EnergyFixture {
 protected:
  EnergyGateTest() {
    AddList<UpdateEnergyLimitZoneSystem, UpdateUpgradableBuildingGraphicSystem, CableSystem>(ListStage::Frame);
  }

  // Collects the scene objects whose visibility or text the systems change, so that tests can
  // check them without going through the components.
  struct Gated {
    platform::ecs::Entity entity = -1;
    platform::GameObject* zone = nullptr;
    platform::ui::Text* counter = nullptr;
    platform::GameObject* on = nullptr;
    platform::GameObject* off = nullptr;
  };

  // By default the building has two levels and stands at level 0, so the object of level 1 is the
  // one the energy gate hides or shows.
  Gated MakeGated(int limit, int levels = 2, int level = 0) {
    Gated gated;
    gated.entity = MakeBuilding("Bridge", levels, level).entity;
    World().GetPool<EnergyLimit>().Add(gated.entity).energyLimitValue = limit;
    gated.zone = &engine.CreateGameObject("Energy zone");
    // Starts hidden, so a zone seen after a frame was shown by the system.
    gated.zone->SetActive(false);
    gated.counter = &engine.CreateGameObject("Energy needed").AddBehaviour<platform::ui::Text>();
    EnergyLimitCounterGraphic& graphic = World().GetPool<EnergyLimitCounterGraphic>().Add(gated.entity);
    graphic.zoneObject = gated.zone;
    graphic.counter = gated.counter;
    World().GetPool<InteractionZoneGraphic>().Add(gated.entity);
    gated.on = &engine.CreateGameObject("Cable on");
    gated.off = &engine.CreateGameObject("Cable off");
    Cable& cable = World().GetPool<Cable>().Add(gated.entity);
    cable.cableOnObject = gated.on;
    cable.cableOffObject = gated.off;
    return gated;
  }
};

// With a limit of 2, energies 0 and 1 both fall short. The counter shows the whole limit and not
// the amount still needed, so it reads 2 even at energy 1.
TEST_F(EnergyGateTest, BelowTheLimitTheZoneShowsTheNeedAndTheNextLevelAndCableStayOff) {
  const Gated bridge = MakeGated(2);
  for (const int energy : {0, 1}) {
    player_->SetCurrentEnergyCount(energy);
    Frames(1);
    EXPECT_TRUE(bridge.zone->ActiveSelf()) << "energy " << energy;
    EXPECT_EQ(bridge.counter->GetText(), "2");
    EXPECT_FALSE(LevelObject(bridge.entity, 1)->ActiveSelf());
    EXPECT_TRUE(LevelObject(bridge.entity, 0)->ActiveSelf()) << "the current level's object is left alone";
    EXPECT_FALSE(bridge.on->ActiveSelf());
    EXPECT_TRUE(bridge.off->ActiveSelf());
  }
}

// The limit is inclusive: 2 of 2 is enough. The state follows the current energy and is not
// latched, so dropping to 1 hides the next level and switches the cable back.
TEST_F(EnergyGateTest, ReachingTheLimitExactlyOpensTheBuildingAndFallingBackClosesIt) {
  const Gated bridge = MakeGated(2);
  player_->SetCurrentEnergyCount(2);
  Frames(1);
  EXPECT_FALSE(bridge.zone->ActiveSelf());
  EXPECT_TRUE(LevelObject(bridge.entity, 1)->ActiveSelf());
  EXPECT_TRUE(bridge.on->ActiveSelf());
  EXPECT_FALSE(bridge.off->ActiveSelf());

  player_->SetCurrentEnergyCount(1);
  Frames(1);
  EXPECT_TRUE(bridge.zone->ActiveSelf());
  EXPECT_FALSE(LevelObject(bridge.entity, 1)->ActiveSelf());
  EXPECT_FALSE(bridge.on->ActiveSelf());
  EXPECT_TRUE(bridge.off->ActiveSelf());
}

// Energy is 0 against a limit of 5, so both buildings are gated. The next level would be 2 for the
// first and -2 for the second, both outside a two-entry table, so no object may be touched.
TEST_F(EnergyGateTest, ABuildingAtItsLastLevelOrOutsideItsTableKeepsItsObjects) {
  const Gated top = MakeGated(5, 2, 1);
  const Gated corrupt = MakeGated(5, 2, -3);
  Frames(1);
  EXPECT_TRUE(LevelObject(top.entity, 1)->ActiveSelf()) << "no next level to hide";
  EXPECT_TRUE(LevelObject(corrupt.entity, 0)->ActiveSelf());
  EXPECT_TRUE(LevelObject(corrupt.entity, 1)->ActiveSelf());
}

// The Elevator component exempts the building from the next-level gate alone. At energy 0 of 3 the
// level 1 object stays visible.
TEST_F(EnergyGateTest, ALiftKeepsItsNextLevelWhateverTheEnergy) {
  const Gated lift = MakeGated(3);
  World().GetPool<Elevator>().Add(lift.entity);
  Frames(1);
  EXPECT_TRUE(LevelObject(lift.entity, 1)->ActiveSelf());
  EXPECT_TRUE(lift.zone->ActiveSelf()) << "its energy zone still shows";
}

// Without an EnergyLimit the building's level drives the cable: off at level 0, on at level 1. The
// energy is never set here.
TEST_F(EnergyGateTest, ACableWithoutALimitFollowsItsBuildingsLevel) {
  const Made watermill = MakeBuilding("Watermill", 3, 0);
  platform::GameObject& on = engine.CreateGameObject("On");
  Cable& cable = World().GetPool<Cable>().Add(watermill.entity);
  cable.cableOnObject = &on;  // no off object: skipped
  Frames(1);
  EXPECT_FALSE(on.ActiveSelf());
  Building(watermill.entity).currentLevel = 1;
  Frames(1);
  EXPECT_TRUE(on.ActiveSelf());

  // This entity has neither an energy limit nor a building, so nothing tells whether its cable is
  // on or off.
  const platform::ecs::Entity loose = NewEntity();
  platform::GameObject& untouched = engine.CreateGameObject("Untouched");
  World().GetPool<Cable>().Add(loose).cableOffObject = &untouched;
  Frames(1);
  EXPECT_TRUE(untouched.ActiveSelf()) << "a cable on neither kind of building is left alone";
}

}  // namespace
}  // namespace game::world_test
