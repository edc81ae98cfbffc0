#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: applies level requests to buildings: raises the level (never past
// the last one), shows only the new level's object, tells the task chain, and
// makes everyone in the zone be admitted again before paying goes on.
class UpgradeUpgradableBuildingSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Upgrade(platform::ecs::Entity building);

  brevix::IBXEventsService* events_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CanBeUpgraded>* upgradePool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<NeedSave>* needSavePool_ = nullptr;
  platform::ecs::Pool<brevix::SceneObjectRef>* sceneObjectPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
