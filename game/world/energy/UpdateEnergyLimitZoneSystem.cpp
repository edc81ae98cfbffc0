/*
 * Reads the player's energy once per tick, compares it with each building's limit and shows or
 * hides the zone object accordingly. Without the player service nothing is touched, so zones keep
 * the state they had.
 */
#include "game/world/energy/UpdateEnergyLimitZoneSystem.h"

#include <string>

#include "game/world/components/ObjectVisibility.h"
#include "platform/ui/Text.h"

namespace game {

const platform::Registered UpdateEnergyLimitZoneSystem::registration_ =
    platform::Reflect<UpdateEnergyLimitZoneSystem>("UpdateEnergyLimitZoneSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateEnergyLimitZoneSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  buildings_ = &world.Filter<EnergyLimit, EnergyLimitCounterGraphic>().End();
  limitPool_ = &world.GetPool<EnergyLimit>();
  graphicPool_ = &world.GetPool<EnergyLimitCounterGraphic>();
}

void UpdateEnergyLimitZoneSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (playerService_ == nullptr) return;
  const int energy = playerService_->GetCurrentEnergyCount();
  for (const platform::ecs::Entity entity : *buildings_) {
    const int needed = limitPool_->Get(entity).energyLimitValue;
    const EnergyLimitCounterGraphic& graphic = graphicPool_->Get(entity);
    // Strictly below: with a limit of 20, energy 19 shows the zone and 20 hides it.
    const bool shortOfEnergy = energy < needed;
    SetShown(graphic.zoneObject.Get(), shortOfEnergy);
    // The text is the whole limit and not the missing part: energy 15 of 20 reads 20. A hidden
    // zone's text is left as it was.
    if (platform::ui::Text* counter = graphic.counter.Get(); shortOfEnergy && counter != nullptr) {
      counter->SetText(std::to_string(needed));
    }
  }
}

}  // namespace game
