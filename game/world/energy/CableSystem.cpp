/*
 * Shows one of a cable's two objects and hides the other. Entities with EnergyLimit are judged by
 * the player's energy, the rest by their building level, and both paths end in Power.
 */
#include "game/world/energy/CableSystem.h"

#include "game/world/components/ObjectVisibility.h"

namespace game {

const platform::Registered CableSystem::registration_ =
    platform::Reflect<CableSystem>("CableSystem").Base<brevix::BXECSSystem>().Register();

void CableSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  limited_ = &world.Filter<Cable, EnergyLimit>().End();
  // Without the exclusion, a limited building would be in both filters and the second loop would
  // overwrite the first one's answer.
  buildings_ = &world.Filter<Cable, UpgradableBuilding>().Exc<EnergyLimit>().End();
  cablePool_ = &world.GetPool<Cable>();
  limitPool_ = &world.GetPool<EnergyLimit>();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
}

void CableSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (playerService_ != nullptr) {
    const int energy = playerService_->GetCurrentEnergyCount();
    for (const platform::ecs::Entity entity : *limited_) {
      // Reaching the limit is enough: with a limit of 10, energy 10 powers the cable and 9 does
      // not.
      Power(entity, energy >= limitPool_->Get(entity).energyLimitValue);
    }
  }
  for (const platform::ecs::Entity entity : *buildings_) Power(entity, buildingPool_->Get(entity).currentLevel > 0);
}

void CableSystem::Power(platform::ecs::Entity entity, bool on) const {
  const Cable& cable = cablePool_->Get(entity);
  SetShown(cable.cableOnObject.Get(), on);
  SetShown(cable.cableOffObject.Get(), !on);
}

}  // namespace game
