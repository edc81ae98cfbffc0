#pragma once

#include <optional>

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/Station.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/energy/StationEnergy.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: the player's energy is the sum over the built stations of what
// their wheels give; an unbuilt station gives nothing, whatever its wheels'
// levels. Energy is never saved: it is rebuilt from the buildings' levels.
class UpdateStationCurrentEnergyCountSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  PlayerService* playerService_ = nullptr;
  platform::ecs::Filter* stations_ = nullptr;
  platform::ecs::Pool<Station>* stationPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  std::optional<StationEnergy> energy_;
  bool warned_ = false;

  static const platform::Registered registration_;
};

}  // namespace game
