/*
 * Turns each spawned entity's graphic a little further every tick, by an angle scaled with the
 * frame time so that the speed does not depend on the frame rate.
 */
#include "game/world/visuals/RotateGraphicSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered RotateGraphicSystem::registration_ =
    platform::Reflect<RotateGraphicSystem>("RotateGraphicSystem").Base<brevix::BXECSSystem>().Register();

void RotateGraphicSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "RotateGraphicSystem");
  spinners_ = &systems.GetWorld().Filter<RotateGraphic, Spawned>().End();
  rotatePool_ = &systems.GetWorld().GetPool<RotateGraphic>();
}

void RotateGraphicSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *spinners_) {
    const RotateGraphic& spin = rotatePool_->Get(entity);
    platform::GameObject* graphic = spin.graphic.Get();
    const float axisLength = glm::length(spin.rotateAxis);
    // A zero axis names no direction, and dividing by its length would put NaN into the rotation.
    if (graphic == nullptr || axisLength <= 0.0f) continue;
    platform::Transform& transform = graphic->GetTransform();
    // At 90 degrees per second a 0.02 s frame turns 1.8 degrees; a longer axis does not spin
    // faster.
    const platform::Quat turn =
        glm::angleAxis(glm::radians(spin.rotateSpeed * frameTime), spin.rotateAxis / axisLength);
    // Multiplying on the right turns about the graphic's own axis; the other order would use its
    // parent's axes.
    transform.SetLocalRotation(transform.LocalRotation() * turn);
  }
}

}  // namespace game
