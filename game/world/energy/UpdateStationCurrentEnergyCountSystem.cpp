/*
 * Recomputes all energy from zero on each tick: StationEnergy sums a built station's wheels, the
 * result is stored in Station, and the total goes to the player service.
 */
#include "game/world/energy/UpdateStationCurrentEnergyCountSystem.h"

#include "framework/core/context/BXDebug.h"

namespace game {

const platform::Registered UpdateStationCurrentEnergyCountSystem::registration_ =
    platform::Reflect<UpdateStationCurrentEnergyCountSystem>("UpdateStationCurrentEnergyCountSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateStationCurrentEnergyCountSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  stations_ = &world.Filter<Station, UpgradableBuilding>().End();
  stationPool_ = &world.GetPool<Station>();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  // Built here because it needs the world; Tick dereferences it unchecked, so Setup must have run.
  energy_.emplace(world);
}

void UpdateStationCurrentEnergyCountSystem::Tick(platform::ecs::Systems& /*systems*/) {
  int total = 0;
  bool shortWheelData = false;
  for (const platform::ecs::Entity entity : *stations_) {
    Station& station = stationPool_->Get(entity);
    const UpgradableBuilding& building = buildingPool_->Get(entity);
    // Cleared first, so a station at level 0 does not keep an older count.
    station.currentEnergyCount = 0;
    if (building.currentLevel > 0) {
      const StationEnergySum sum = energy_->Sum(building);
      station.currentEnergyCount = sum.energy;
      shortWheelData = shortWheelData || sum.shortWheelData;
    }
    total += station.currentEnergyCount;
  }
  if (shortWheelData && !warned_) {
    warned_ = true;
    brevix::BXDebug::LogWarning("A station wheel stands at a level its wheel upgrades do not list; it gives no energy");
  }
  // Handed over once, after the loop, so the service is not given a partial sum. Stations giving 5
  // and 7 make it 12.
  if (playerService_ != nullptr) playerService_->SetCurrentEnergyCount(total);
}

}  // namespace game
