/*
 * Sets off gusts at random intervals by counting down a timer on each AnimateWind entity. The
 * timer lives in the component, so entities gust independently of each other.
 */
#include "game/world/visuals/AnimateWindSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered AnimateWindSystem::registration_ =
    platform::Reflect<AnimateWindSystem>("AnimateWindSystem").Base<brevix::BXECSSystem>().Register();

void AnimateWindSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "AnimateWindSystem");
  windy_ = &systems.GetWorld().Filter<AnimatorRef, AnimateWind>().End();
  windPool_ = &systems.GetWorld().GetPool<AnimateWind>();
  animatorPool_ = &systems.GetWorld().GetPool<AnimatorRef>();
}

void AnimateWindSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *windy_) {
    AnimateWind& wind = windPool_->Get(entity);
    // With 0.01 s left and a 0.02 s frame the timer drops to -0.01 and the gust waits for the next
    // tick.
    if (wind.currentTimer > 0.0f) {
      wind.currentTimer -= frameTime;
      continue;
    }
    // Drawn before the animator is looked up, so an entity whose animator is gone still waits out
    // a full interval.
    wind.currentTimer = engine_->GetRandom().Range(wind.minWindTime, wind.maxWindTime);
    if (platform::animation::IAnimator* animator = animatorPool_->Get(entity).instance.Get()) {
      animator->SetTrigger(AnimatorHashStrings::Wind_t);
    }
  }
}

}  // namespace game
