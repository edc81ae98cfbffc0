#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: an energy-limited building keeps its next level's object hidden
// while the player's energy is below its limit, and shows it once it is not.
// Its current level's object is left as the upgrade set it. Lifts are left alone.
class UpdateUpgradableBuildingGraphicSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  const PlayerService* playerService_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* limitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
