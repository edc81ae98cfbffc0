#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/NavMeshObstacleRef.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Frame: shows the look of a point's remaining health parts, throws out its
// items for every part lost since the last frame, and turns a point whose
// health is gone into a stump with a respawn timer and no obstacle.
class UpdateCraftResourcePointSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void UpdatePoint(platform::ecs::Entity entity, CraftResourcePoint& point);
  void SpawnItems(platform::ecs::Entity entity, const CraftResourcePoint& point, int currentParts, int count);
  void Deplete(platform::ecs::Entity entity, const CraftResourcePoint& point);

  platform::ecs::World* world_ = nullptr;
  brevix::IBXPoolsService* pools_ = nullptr;
  platform::ecs::Filter* points_ = nullptr;
  platform::ecs::Pool<CraftResourcePoint>* pointPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePointEmpty>* emptyPool_ = nullptr;
  platform::ecs::Pool<NavMeshObstacleRef>* obstaclePool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<CraftResource>* resourcePool_ = nullptr;
  platform::ecs::Pool<IsCrafted>* craftedPool_ = nullptr;
  platform::ecs::Pool<Destroy>* destroyPool_ = nullptr;

  platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
