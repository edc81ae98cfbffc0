/*
 * Writes each station's stored energy count into its text counter as a decimal number. The count
 * is only read here, so the text shows what Station holds when this system ticks.
 */
#include "game/world/energy/UpdateEnergyCounterGraphicSystem.h"

#include <string>

#include "platform/ui/Text.h"

namespace game {

const platform::Registered UpdateEnergyCounterGraphicSystem::registration_ =
    platform::Reflect<UpdateEnergyCounterGraphicSystem>("UpdateEnergyCounterGraphicSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateEnergyCounterGraphicSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  stations_ = &world.Filter<Station, EnergyCounterGraphic>().End();
  stationPool_ = &world.GetPool<Station>();
  counterPool_ = &world.GetPool<EnergyCounterGraphic>();
}

void UpdateEnergyCounterGraphicSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *stations_) {
    platform::ui::Text* counter = counterPool_->Get(entity).counter.Get();
    // The text is set on every tick, even if the number has not changed; a station whose counter
    // is null is skipped.
    if (counter != nullptr) counter->SetText(std::to_string(stationPool_->Get(entity).currentEnergyCount));
  }
}

}  // namespace game
