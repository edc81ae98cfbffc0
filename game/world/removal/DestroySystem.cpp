/*
 * Counts down each entity's Destroy timer by the frame time and removes the entity once it reaches
 * zero or less. Removal runs in a fixed order: tweens first, then the Spawned mark, and last the
 * return to the pool or the destruction, after which the entity may no longer exist.
 */
#include "game/world/removal/DestroySystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "game/world/removal/ReturnOrDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

void KillTweensOfObjectAndChildren(platform::Tweens& tweens, const platform::Transform& transform) {
  tweens.Kill(transform, false);
  for (const platform::GameObject* child : transform.GetGameObject().Children()) {
    tweens.Kill(child->GetTransform(), false);
  }
}

}  // namespace

const platform::Registered DestroySystem::registration_ =
    platform::Reflect<DestroySystem>("DestroySystem").Base<brevix::BXECSSystem>().Register();

void DestroySystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "DestroySystem");
  tweens_ = &brevix::RequireEngineModule<platform::Tweens>(container, "DestroySystem");
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  destroyed_ = &world_->Filter<Destroy>().End();
  destroyPool_ = &world_->GetPool<Destroy>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  spawnedPool_ = &world_->GetPool<Spawned>();
}

void DestroySystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *destroyed_) {
    Destroy& destroy = destroyPool_->Get(entity);
    // A timer of 0.05 with frames of 0.02 goes to 0.03, 0.01 and -0.01, so removal comes on the
    // third tick; a timer of 0 goes on the first. The reference must not be used after Remove,
    // which can take the component away.
    destroy.DelayTimer -= frameTime;
    if (destroy.DelayTimer > 0.0f) continue;
    Remove(entity);
  }
}

void DestroySystem::Remove(platform::ecs::Entity entity) {
  // An entity without a live transform has no tweens to stop here but is still removed below.
  if (const brevix::TransformRef* transform = transformPool_->Find(entity)) {
    if (const platform::Transform* live = transform->instance.Get()) KillTweensOfObjectAndChildren(*tweens_, *live);
  }
  spawnedPool_->Del(entity);
  ReturnOrDestroy(*world_, pools_, entity);
}

}  // namespace game
