#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/NavMeshObstacleRef.h"
#include "game/world/components/NeedCraftPointRandomize.h"
#include "game/world/components/RiseEndEvent.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Frame: counts down a stump's respawn time, then makes it rise once at full
// health with its obstacle back and a new look requested; when the rise
// animation ends the point can be worked again.
class RespawnCraftResourcePointSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Rise(platform::ecs::Entity entity, CraftResourcePoint& point);

  platform::ecs::Filter* waiting_ = nullptr;
  platform::ecs::Filter* risen_ = nullptr;
  platform::ecs::Pool<CraftResourcePoint>* pointPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePointEmpty>* emptyPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<NavMeshObstacleRef>* obstaclePool_ = nullptr;
  platform::ecs::Pool<NeedCraftPointRandomize>* randomizePool_ = nullptr;
  platform::ecs::Pool<RiseEndEvent>* riseEndPool_ = nullptr;

  platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
