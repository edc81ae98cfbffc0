/*
 * Drives the stage value of construction animators from what has been paid into each building.
 * Tick goes through the entities that have both an animation and an animator, takes currentStep
 * from ConstructionStage while the level is 0 and jumps it to stepsCount from level 1 on. Once
 * currentStep has reached stepsCount, later ticks stop writing the value and just test whether the
 * animator can be switched off.
 */
#include "game/world/buildings/BuildingAnimationSystem.h"

#include <algorithm>

#include "game/data/generated/AnimatorHashStrings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

// An animator that is not a Behaviour has no scene object to ask, so it counts as active.
bool ObjectActive(const platform::animation::IAnimator& animator) {
  const auto* behaviour = dynamic_cast<const platform::Behaviour*>(&animator);
  return behaviour == nullptr || behaviour->GetGameObject().ActiveInHierarchy();
}

}  // namespace

float ConstructionStage(const UpgradableBuilding& building, int stepsCount) {
  if (stepsCount <= 0 || building.upgradesData.size() < 2) return static_cast<float>(std::max(stepsCount, 0));
  int total = 0;
  // Entry 1 holds the price of level 1, which is why fewer than two entries mean there is nothing
  // to pay for.
  for (const UpgradePriceData& price : building.upgradesData[1].upgradePricesData) total += price.price;
  if (total <= 0) return static_cast<float>(stepsCount);
  int paid = 0;
  for (const auto& [tag, count] : building.currentResourceCounts) paid += count;
  // With prices of 30 and 10 and stepsCount 4, a stage is 40 / 4 = 10 units: 25 paid gives 2.5,
  // and 55 paid is held at 4.
  const float perStage = static_cast<float>(total) / static_cast<float>(stepsCount);
  return std::clamp(static_cast<float>(paid) / perStage, 0.0f, static_cast<float>(stepsCount));
}

const platform::Registered BuildingAnimationSystem::registration_ =
    platform::Reflect<BuildingAnimationSystem>("BuildingAnimationSystem").Base<brevix::BXECSSystem>().Register();

void BuildingAnimationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  sites_ = &world.Filter<BuildingAnimation, AnimatorRef>().End();
  animationPool_ = &world.GetPool<BuildingAnimation>();
  animatorPool_ = &world.GetPool<AnimatorRef>();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  builtPool_ = &world.GetPool<IsBuildingEvent>();
}

void BuildingAnimationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *sites_) {
    const UpgradableBuilding* building = buildingPool_->Find(entity);
    platform::animation::IAnimator* animator = animatorPool_->Get(entity).instance.Get();
    if (building == nullptr || animator == nullptr) continue;
    BuildingAnimation& animation = animationPool_->Get(entity);
    // A fully paid site reaches the last stage while its level is still 0, and from the next tick
    // on it ends here. Taking the price out of the paid counts therefore does not run the stages
    // backwards.
    if (animation.currentStep >= static_cast<float>(animation.stepsCount)) {
      // An animator that is already off is left alone, so the switching off is not repeated on
      // later ticks.
      if (animator->IsAnimatorActiveAndEnabled()) StopWhenBuilt(entity, animation, *animator);
      continue;
    }
    if (building->upgradesData.size() < 2) continue;
    if (building->currentLevel >= 1) {
      animation.currentStep = static_cast<float>(animation.stepsCount);
      StopWhenBuilt(entity, animation, *animator);
    } else {
      animation.currentStep = ConstructionStage(*building, animation.stepsCount);
    }
    if (ObjectActive(*animator)) animator->SetFloat(AnimatorHashStrings::BuildingStage_f, animation.currentStep);
  }
}

void BuildingAnimationSystem::StopWhenBuilt(platform::ecs::Entity entity, const BuildingAnimation& animation,
                                            platform::animation::IAnimator& animator) const {
  if (animation.deactivateAnimator && builtPool_->Has(entity)) animator.SetAnimatorEnabled(false);
}

}  // namespace game
