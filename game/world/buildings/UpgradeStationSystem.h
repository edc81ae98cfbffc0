#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/Station.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: applies level requests to energy stations. A station's level objects
// are its wheels: reaching a level hands each wheel up to it that is still
// unbuilt its first level. The station's own look shows once it is built.
class UpgradeStationSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Upgrade(platform::ecs::Entity station);
  void UnlockWheels(const UpgradableBuilding& station);

  brevix::IBXEventsService* events_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* stations_ = nullptr;
  platform::ecs::Pool<Station>* stationPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CanBeUpgraded>* upgradePool_ = nullptr;
  platform::ecs::Pool<StationWheel>* wheelPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<NeedSave>* needSavePool_ = nullptr;
  platform::ecs::Pool<brevix::SceneObjectRef>* sceneObjectPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
