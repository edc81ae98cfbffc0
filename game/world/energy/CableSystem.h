#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/Cable.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a cable shows its powered look on an energy-limited building once
// the player's energy reaches the limit, and on any other building once it is
// built; otherwise its unpowered look.
class CableSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Power(platform::ecs::Entity entity, bool on) const;

  const PlayerService* playerService_ = nullptr;
  platform::ecs::Filter* limited_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<Cable>* cablePool_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* limitPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
