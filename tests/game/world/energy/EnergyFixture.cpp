/*
 * Builds the entities for the energy tests, each on its own scene object. Wheels must be made
 * before their station, because the station's level table refers to the wheels' objects.
 */
#include "EnergyFixture.h"

#include <utility>

namespace game::world_test {

EnergyFixture::EnergyFixture() {
  player_ = game::testing::BindPlayerProgress(Container(), Save());
  Container().Inject();
}

EnergyFixture::Made EnergyFixture::MakeMapped(const std::string& name) {
  Made made;
  made.object = &MakeObject(name);
  made.entity = MakeEntity(*made.object);
  return made;
}

// The level is not checked against the energies, so a test can place a wheel past its last
// upgrade.
EnergyFixture::Made EnergyFixture::MakeWheel(const std::string& name, std::vector<int> energies, int level) {
  Made wheel = MakeMapped(name);
  StationWheel& authored = World().GetPool<StationWheel>().Add(wheel.entity);
  for (const int energy : energies) authored.wheelUpgrades.push_back({.energyCount = energy});
  World().GetPool<UpgradableBuilding>().Add(wheel.entity).currentLevel = level;
  return wheel;
}

EnergyFixture::Made EnergyFixture::MakeStation(const std::string& name, int level, const std::vector<Made>& wheels) {
  Made station = MakeMapped(name);
  World().GetPool<Station>().Add(station.entity);
  UpgradableBuilding& building = World().GetPool<UpgradableBuilding>().Add(station.entity);
  // One entry more than there are wheels: two wheels fill entries 1 and 2, and entry 0 stays
  // without an object for the unbuilt level.
  building.upgradesData.resize(wheels.size() + 1);
  for (std::size_t k = 0; k < wheels.size(); ++k) building.upgradesData[k + 1].buildingObject = wheels[k].object;
  building.currentLevel = level;
  return station;
}

// Every level gets an object, level 0 included. The current level is stored as given, even when it
// lies outside the table.
EnergyFixture::Made EnergyFixture::MakeBuilding(const std::string& name, int levels, int level) {
  Made made = MakeMapped(name);
  UpgradableBuilding& building = World().GetPool<UpgradableBuilding>().Add(made.entity);
  building.upgradesData.resize(static_cast<std::size_t>(levels));
  for (int k = 0; k < levels; ++k) {
    building.upgradesData[static_cast<std::size_t>(k)].buildingObject =
        &engine.CreateGameObject(name + " level " + std::to_string(k));
  }
  building.currentLevel = level;
  return made;
}

}  // namespace game::world_test
