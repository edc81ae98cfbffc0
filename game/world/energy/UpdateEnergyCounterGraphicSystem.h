/*
 * Declares a per-tick system that pairs stations with their text counters; its pointers are null
 * until Setup fills them, so Setup must precede the first Tick.
 */
#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/EnergyCounterGraphic.h"
#include "game/world/components/Station.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: each station's counter shows the energy it gives.
class UpdateEnergyCounterGraphicSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  // Borrowed from the world given to Setup, which must outlive the ticks.
  platform::ecs::Filter* stations_ = nullptr;
  platform::ecs::Pool<Station>* stationPool_ = nullptr;
  platform::ecs::Pool<EnergyCounterGraphic>* counterPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
