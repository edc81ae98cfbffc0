/*
 * Brings emptied resource points back in two stages, with CraftResourcePointEmpty marking a point
 * as a stump throughout. The first loop in Tick runs down the timer that
 * UpdateCraftResourcePointSystem::Deplete set and starts the rise; the second waits for a
 * RiseEndEvent and then takes the mark off. Between the two stages the point already has full
 * health but still counts as a stump.
 */
#include "game/world/resources/RespawnCraftResourcePointSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

const platform::Registered RespawnCraftResourcePointSystem::registration_ =
    platform::Reflect<RespawnCraftResourcePointSystem>("RespawnCraftResourcePointSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void RespawnCraftResourcePointSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "RespawnCraftResourcePointSystem");
  platform::ecs::World& world = systems.GetWorld();
  waiting_ = &world.Filter<CraftResourcePoint, CraftResourcePointEmpty, AnimatorRef>().Exc<RiseEndEvent>().End();
  risen_ = &world.Filter<CraftResourcePoint, CraftResourcePointEmpty, AnimatorRef, RiseEndEvent>().End();
  pointPool_ = &world.GetPool<CraftResourcePoint>();
  emptyPool_ = &world.GetPool<CraftResourcePointEmpty>();
  animatorPool_ = &world.GetPool<AnimatorRef>();
  obstaclePool_ = &world.GetPool<NavMeshObstacleRef>();
  randomizePool_ = &world.GetPool<NeedCraftPointRandomize>();
  riseEndPool_ = &world.GetPool<RiseEndEvent>();
}

void RespawnCraftResourcePointSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *waiting_) {
    CraftResourcePointEmpty& empty = emptyPool_->Get(entity);
    empty.respawnTimer -= frameTime;
    // The timer keeps falling below zero while the rise plays, so the flag is what stops a second
    // Rise. With 0.01 s left and a 0.016 s frame the timer reaches -0.006 and the point rises in
    // this frame.
    if (empty.respawnTimer > 0.0f || empty.respawnTimerEnds) continue;
    empty.respawnTimerEnds = true;
    Rise(entity, pointPool_->Get(entity));
  }
  for (const platform::ecs::Entity entity : *risen_) {
    if (platform::GameObject* stump = pointPool_->Get(entity).resourcePointBaseGraphic.Get()) stump->SetActive(false);
    emptyPool_->Del(entity);
    // The event is used up here; left in place, it would keep the point out of waiting_ the next
    // time it is emptied.
    riseEndPool_->Del(entity);
  }
}

void RespawnCraftResourcePointSystem::Rise(platform::ecs::Entity entity, CraftResourcePoint& point) {
  if (platform::animation::IAnimator* animator = animatorPool_->Get(entity).instance.Get()) {
    animator->SetTrigger(AnimatorHashStrings::Rise_t);
  }
  // previousHP stays at the emptied value, so UpdatePoint sees the parts differ and shows the
  // restored look during the rise.
  point.currentHP = point.maxHP;
  if (const NavMeshObstacleRef* obstacle = obstaclePool_->Find(entity)) {
    if (platform::navigation::INavObstacle* live = obstacle->instance.Get()) live->SetObstacleEnabled(true);
  }
  randomizePool_->GetOrAdd(entity);
}

}  // namespace game
