#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/EnergyLimitCounterGraphic.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: while the player's energy is below a building's limit, its
// energy-needed zone shows with the energy it needs.
class UpdateEnergyLimitZoneSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  const PlayerService* playerService_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* limitPool_ = nullptr;
  platform::ecs::Pool<EnergyLimitCounterGraphic>* graphicPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
