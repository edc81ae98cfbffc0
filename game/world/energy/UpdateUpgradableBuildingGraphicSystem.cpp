/*
 * Looks one entry past each building's current level in its upgrade table and shows or hides that
 * entry's object by the player's energy. Other entries are not touched. Without the player service
 * the tick ends before any object changes.
 */
#include "game/world/energy/UpdateUpgradableBuildingGraphicSystem.h"

#include "game/world/components/Elevator.h"
#include "game/world/components/EnergyLimitCounterGraphic.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/ObjectVisibility.h"

namespace game {

const platform::Registered UpdateUpgradableBuildingGraphicSystem::registration_ =
    platform::Reflect<UpdateUpgradableBuildingGraphicSystem>("UpdateUpgradableBuildingGraphicSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateUpgradableBuildingGraphicSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  // The two graphic components only narrow the selection; their data is not read here.
  buildings_ = &world.Filter<UpgradableBuilding, EnergyLimit, EnergyLimitCounterGraphic, InteractionZoneGraphic>()
                    .Exc<Elevator>()
                    .End();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  limitPool_ = &world.GetPool<EnergyLimit>();
}

void UpdateUpgradableBuildingGraphicSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (playerService_ == nullptr) return;
  const int energy = playerService_->GetCurrentEnergyCount();
  for (const platform::ecs::Entity entity : *buildings_) {
    const UpgradableBuilding& building = buildingPool_->Get(entity);
    // A level outside the table (a negative one included) has no next object to gate.
    const int next = building.currentLevel + 1;
    // With three entries, level 1 gates entry 2, while level 2 gives 3 and is skipped. The
    // negative test is needed by itself, since level -1 would give entry 0, which is inside the
    // table.
    if (building.currentLevel < 0 || next >= static_cast<int>(building.upgradesData.size())) continue;
    SetShown(building.upgradesData[static_cast<std::size_t>(next)].buildingObject.Get(),
             energy >= limitPool_->Get(entity).energyLimitValue);
  }
}

}  // namespace game
