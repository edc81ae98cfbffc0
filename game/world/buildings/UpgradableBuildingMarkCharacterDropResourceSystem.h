#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: everyone standing in the zone of a building open for payment is
// asked to pay the first resource of the next level's price that is still
// owed and that the player holds; an owed resource the player lacks before it
// raises the not-enough notice, every frame. Only buildings whose saved state
// has been restored are asked for: a payment before the restore would be
// overwritten by it.
class UpgradableBuildingMarkCharacterDropResourceSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Mark(platform::ecs::Entity building);
  void RequestPayment(platform::ecs::Entity building, const brevix::BXTag& tag);

  CraftResourcesService* resources_ = nullptr;
  const PlayerService* player_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<IsDropping>* droppingPool_ = nullptr;
  platform::ecs::Pool<StationWheel>* wheelPool_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* energyLimitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
