/*
 * Ages camera targets that have disableByTime set and removes the component, not the entity, once
 * the time is used up. Targets without the flag stay untouched.
 */
#include "game/world/player/DisableCameraTargetSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered DisableCameraTargetSystem::registration_ =
    platform::Reflect<DisableCameraTargetSystem>("DisableCameraTargetSystem").Base<brevix::BXECSSystem>().Register();

void DisableCameraTargetSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "DisableCameraTargetSystem");
  targets_ = &systems.GetWorld().Filter<CameraTarget>().End();
  targetPool_ = &systems.GetWorld().GetPool<CameraTarget>();
}

void DisableCameraTargetSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *targets_) {
    CameraTarget& target = targetPool_->Get(entity);
    if (!target.disableByTime) continue;
    // The tick that uses up the time does not delete: 0.03 with frames of 0.02 goes to 0.01, then
    // -0.01, and the third tick removes it.
    if (target.disableTime > 0.0f) {
      target.disableTime -= frameTime;
    } else {
      targetPool_->Del(entity);
    }
  }
}

}  // namespace game
