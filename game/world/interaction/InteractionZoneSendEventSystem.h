#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/InteractionZoneSendEvent.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a built building's zone shows its event graphic instead of its
// marker and broadcasts its event once per visit, once for each admitted
// entity that is alive; an unbuilt one keeps the event graphic hidden.
class InteractionZoneSendEventSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::World* world_ = nullptr;
  brevix::IBXEventsService* events_ = nullptr;
  platform::ecs::Filter* zones_ = nullptr;
  platform::ecs::Pool<InteractionZoneSendEvent>* sendEventPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<InteractionZoneGraphic>* graphicPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* canInteractPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
