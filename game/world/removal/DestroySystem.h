#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/Spawned.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
class Tweens;
}  // namespace platform

namespace game {

// Frame: removes the entities whose Destroy timer has run out. A pooled
// object goes back to its pool (which takes Destroy off it with the other
// pool-removable components); any other object is destroyed with its entity.
// The tweens on the object and on its direct children stop first, without
// completing; deeper descendants keep theirs.
class DestroySystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Remove(platform::ecs::Entity entity);

  platform::ecs::World* world_ = nullptr;
  brevix::IBXPoolsService* pools_ = nullptr;
  platform::ecs::Filter* destroyed_ = nullptr;
  platform::ecs::Pool<Destroy>* destroyPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<Spawned>* spawnedPool_ = nullptr;

  const platform::Engine* engine_ = nullptr;
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
