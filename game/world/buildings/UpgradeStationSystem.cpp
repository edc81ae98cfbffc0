/*
 * Carries out CanBeUpgraded requests on stations. Upgrade raises the level within the authored
 * range, announces it, updates the station's main graphic, passes requests on to its wheels and
 * marks the station for saving. UnlockWheels does not change a wheel's level itself; it only puts
 * a one-level CanBeUpgraded request on the wheel's entity.
 */
#include "game/world/buildings/UpgradeStationSystem.h"

#include <algorithm>

#include "framework/entities/BXEntityMappingService.h"
#include "game/world/buildings/BuildingLevelEvent.h"
#include "game/world/buildings/UpgradeRules.h"

namespace game {

const platform::Registered UpgradeStationSystem::registration_ =
    platform::Reflect<UpgradeStationSystem>("UpgradeStationSystem").Base<brevix::BXECSSystem>().Register();

void UpgradeStationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  events_ = container.Resolve<brevix::IBXEventsService>();
  stations_ = &world_->Filter<Station, CanBeUpgraded>().End();
  stationPool_ = &world_->GetPool<Station>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  upgradePool_ = &world_->GetPool<CanBeUpgraded>();
  wheelPool_ = &world_->GetPool<StationWheel>();
  interactPool_ = &world_->GetPool<CanInteract>();
  needSavePool_ = &world_->GetPool<NeedSave>();
  sceneObjectPool_ = &world_->GetPool<brevix::SceneObjectRef>();
}

void UpgradeStationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity station : *stations_) Upgrade(station);
}

void UpgradeStationSystem::Upgrade(platform::ecs::Entity entity) {
  UpgradableBuilding* building = buildingPool_->Find(entity);
  if (building == nullptr || building->currentLevel >= MaxLevel(*building)) return;
  // A request for more levels than remain stops at the top: at level 1, with 5 asked for and 3 the
  // highest, the result is 3.
  building->currentLevel = ClampLevel(*building, building->currentLevel + upgradePool_->Get(entity).levelsCount);

  const brevix::SceneObjectRef* sceneObject = sceneObjectPool_->Find(entity);
  SendBuildingLevelEvent(events_, sceneObject != nullptr ? sceneObject->instance.Get() : nullptr,
                         building->currentLevel);
  if (platform::GameObject* graphic = stationPool_->Get(entity).mainBuildingGraphic.Get()) {
    graphic->SetActive(building->currentLevel > 0);
  }
  // A saved station still at level 0 asks for no level, and must not build its first wheel.
  if (building->currentLevel >= 1) UnlockWheels(*building);

  if (!needSavePool_->Has(entity)) needSavePool_->Add(entity);
  // Removed only after its levels were applied; left in place, it would raise the station again on
  // the next tick.
  upgradePool_->Del(entity);
  // Without CanInteract the station drops out of the payment marking until the component is added
  // again.
  interactPool_->Del(entity);
}

void UpgradeStationSystem::UnlockWheels(const UpgradableBuilding& station) {
  // The walk starts at entry 0 on each upgrade, not at the level just reached, so a jump of
  // several levels misses no wheel: reaching level 2 visits entries 0, 1 and 2.
  const auto last = static_cast<std::size_t>(std::min(station.currentLevel, MaxLevel(station)));
  for (std::size_t k = 0; k <= last && k < station.upgradesData.size(); ++k) {
    const platform::GameObject* wheelObject = station.upgradesData[k].buildingObject.Get();
    platform::ecs::Entity wheel{};
    if (wheelObject == nullptr || !brevix::BXEntityMappingService::GetEntity(*wheelObject, world_, wheel)) continue;
    const UpgradableBuilding* wheelBuilding = buildingPool_->Find(wheel);
    // A wheel that is built or already has a request is passed over, so repeated walks never ask
    // for a second level.
    if (!wheelPool_->Has(wheel) || wheelBuilding == nullptr || wheelBuilding->currentLevel >= 1 ||
        upgradePool_->Has(wheel)) {
      continue;
    }
    upgradePool_->Add(wheel).levelsCount = 1;
  }
}

}  // namespace game
