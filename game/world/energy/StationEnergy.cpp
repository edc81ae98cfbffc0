/*
 * Follows each upgrade entry of a station from its object to the mapped entity, then to that
 * entity's StationWheel and the energy listed for the wheel's level. Entries that break off before
 * a wheel is found are skipped without a flag.
 */
#include "game/world/energy/StationEnergy.h"

#include "framework/entities/BXEntityMappingService.h"
#include "platform/core/GameObject.h"

namespace game {

std::optional<int> WheelEnergy(const StationWheel& wheel, int level) {
  // With three upgrades, levels 0 to 2 pass. The sign is tested before the cast, which would turn
  // -1 into a huge index.
  if (level < 0 || level >= static_cast<int>(wheel.wheelUpgrades.size())) return std::nullopt;
  return wheel.wheelUpgrades[static_cast<std::size_t>(level)].energyCount;
}

StationEnergy::StationEnergy(platform::ecs::World& world)
    : world_(&world), wheelPool_(&world.GetPool<StationWheel>()), buildingPool_(&world.GetPool<UpgradableBuilding>()) {}

StationEnergySum StationEnergy::Sum(const UpgradableBuilding& station) const {
  StationEnergySum sum;
  for (const BuildingUpgradeData& level : station.upgradesData) {
    const platform::GameObject* object = level.buildingObject.Get();
    platform::ecs::Entity wheel{};
    if (object == nullptr || !brevix::BXEntityMappingService::GetEntity(*object, world_, wheel)) continue;
    const StationWheel* authored = wheelPool_->Find(wheel);
    if (authored == nullptr) continue;
    const UpgradableBuilding* own = buildingPool_->Find(wheel);
    const std::optional<int> given = WheelEnergy(*authored, own != nullptr ? own->currentLevel : 0);
    if (given) {
      sum.energy += *given;
    } else {
      sum.shortWheelData = true;
    }
  }
  return sum;
}

}  // namespace game
