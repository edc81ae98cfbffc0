#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a loaded building open for payment whose next level is fully paid
// (or free) has the price taken out of its paid counts, keeping any surplus
// towards the following level, and asks for one level.
class CheckUpgradeUpgradableBuildingSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Check(platform::ecs::Entity building);

  const PlayerService* player_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CanBeUpgraded>* upgradePool_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* energyLimitPool_ = nullptr;
  platform::ecs::Pool<StationWheel>* wheelPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
