#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a building's pay-in zone shows only while it takes payment, and
// each counter line tells what the next level still wants of its resource:
// the number owed, or a tick once nothing is, and a bar filled by the share
// paid. A line whose resource the next level does not price is hidden.
class UpdateUpgradableBuildingInteractionZoneGraphicSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  [[nodiscard]] bool TakesPayment(platform::ecs::Entity entity, const UpgradableBuilding& building) const;
  void ShowCounters(const UpgradableBuilding& building, const InteractionZoneGraphic& graphic) const;

  const PlayerService* playerService_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<InteractionZoneGraphic>* graphicPool_ = nullptr;
  platform::ecs::Pool<StationWheel>* wheelPool_ = nullptr;
  platform::ecs::Pool<EnergyLimit>* limitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
