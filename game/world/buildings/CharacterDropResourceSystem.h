#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/VibrationsService.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsDropping.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: makes the token item of each new pay-in request at the character's
// drop point, so that the throw can start in the same frame. A request the
// token cannot be made for (a resource without a record, a template without
// an entity) ends, so that it never stands in the way of later payments.
class CharacterDropResourceSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void SpawnToken(platform::ecs::Entity character);

  brevix::IBXPoolsService* pools_ = nullptr;
  const CraftResourcesService* resources_ = nullptr;
  VibrationsService* vibrations_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* characters_ = nullptr;
  platform::ecs::Pool<CanDropResource>* canDropPool_ = nullptr;
  platform::ecs::Pool<IsDropping>* droppingPool_ = nullptr;
  platform::ecs::Pool<InventoryResourceDropStarted>* startedPool_ = nullptr;
  platform::ecs::Pool<brevix::SceneObjectRef>* sceneObjectPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
