#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/Portal.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: while a built portal's zone holds someone, it announces the end of
// the stage ("Other/Next Level") once per live admitted entity and frame; the
// level flow that listens acts on the first one.
class PortalSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  [[nodiscard]] bool IsBuilt(const Portal& portal) const;

  brevix::IBXEventsService* events_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* portals_ = nullptr;
  platform::ecs::Pool<Portal>* portalPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<IsBuildingEvent>* builtPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
