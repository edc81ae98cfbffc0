/*
 * Runs a small state machine for each wheel, stored in its StationWheelAnimation: IsInit marks the
 * first run as done, prevLevel is the level last settled, and WaitEvent says that a destroy
 * animation was asked for. Tick lets Animate look for the event and only then deletes it, so an
 * event counts just in the tick that finds it.
 */
#include "game/world/energy/StationWheelAnimationSystem.h"

#include "framework/core/context/BXDebug.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/StationWheel.h"

namespace game {

const platform::Registered StationWheelAnimationSystem::registration_ =
    platform::Reflect<StationWheelAnimationSystem>("StationWheelAnimationSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void StationWheelAnimationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  wheels_ = &world.Filter<StationWheel, UpgradableBuilding, StationWheelAnimation, IsLoaded>().End();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  animationPool_ = &world.GetPool<StationWheelAnimation>();
  destroyedPool_ = &world.GetPool<DestroyWheelEvent>();
}

void StationWheelAnimationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity wheel : *wheels_) {
    Animate(wheel, animationPool_->Get(wheel), buildingPool_->Get(wheel).currentLevel);
    // An event nothing waits for would otherwise stay and answer a later
    // destroy at once, before its animation has played.
    destroyedPool_->Del(wheel);
  }
}

void StationWheelAnimationSystem::Animate(platform::ecs::Entity wheel, StationWheelAnimation& animation, int level) {
  if (!animation.IsInit) {
    if (animation.prevLevel != level && level >= 1) {
      if (platform::animation::IAnimator* model = Model(animation, level - 1))
        model->SetTrigger(AnimatorHashStrings::FastBuild_t);
    }
    // Recorded for levels below 1 too, so a later rise from 0 to 1 is seen as a change.
    animation.prevLevel = level;
    animation.IsInit = true;
    return;
  }
  // A settled wheel leaves here, which keeps its triggers from being set again on each tick.
  if (animation.prevLevel == level) return;
  if (!animation.WaitEvent) {
    if (level >= 2) {
      if (platform::animation::IAnimator* old = Model(animation, level - 2))
        old->SetTrigger(AnimatorHashStrings::Destroy_t);
      // prevLevel stays behind on purpose, so later ticks get past the equality check. Going from
      // 2 to 3, model 1 gets the destroy trigger and prevLevel remains 2; when the event arrives,
      // model 2 gets its building stage and prevLevel becomes 3.
      animation.WaitEvent = true;
    } else if (level == 1) {
      if (platform::animation::IAnimator* model = Model(animation, 0))
        model->SetFloat(AnimatorHashStrings::BuildingStage_f, 1.0f);
      // Level 1 has no older model to destroy, so the change is settled without waiting.
      animation.prevLevel = 1;
    } else {
      // Levels only rise in play; a level below 1 has no model to show.
      animation.prevLevel = level;
    }
    return;
  }
  if (!destroyedPool_->Has(wheel)) return;
  if (platform::animation::IAnimator* model = Model(animation, level - 1)) {
    model->SetFloat(AnimatorHashStrings::BuildingStage_f, 1.0f);
  }
  animation.WaitEvent = false;
  animation.prevLevel = level;
}

platform::animation::IAnimator* StationWheelAnimationSystem::Model(const StationWheelAnimation& animation, int index) {
  if (index >= 0 && index < static_cast<int>(animation.animators.size())) {
    return animation.animators[static_cast<std::size_t>(index)].Get();
  }
  // The flag belongs to the system, so one warning covers all wheels. Adding 1 turns the model
  // index back into a wheel level.
  if (!warned_) {
    warned_ = true;
    brevix::BXDebug::LogWarning("A station wheel has no model animator for its level {0}", index + 1);
  }
  return nullptr;
}

}  // namespace game
