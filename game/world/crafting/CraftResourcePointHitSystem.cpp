#include "game/world/crafting/CraftResourcePointHitSystem.h"

#include <algorithm>

#include "game/data/generated/AnimatorHashStrings.h"

namespace game {

const platform::Registered CraftResourcePointHitSystem::registration_ =
    platform::Reflect<CraftResourcePointHitSystem>("CraftResourcePointHitSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void CraftResourcePointHitSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  points_ = &world.Filter<CraftResourcePoint, AnimatorRef, GetCraftHit>().End();
  pointPool_ = &world.GetPool<CraftResourcePoint>();
  animatorPool_ = &world.GetPool<AnimatorRef>();
  getHitPool_ = &world.GetPool<GetCraftHit>();
}

void CraftResourcePointHitSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity point : *points_) {
    CraftResourcePoint& resourcePoint = pointPool_->Get(point);
    resourcePoint.currentHP = HealthAfterHit(resourcePoint.currentHP, getHitPool_->Get(point).hitPower);
    if (platform::animation::IAnimator* animator = animatorPool_->Get(point).instance.Get()) {
      animator->SetTrigger(AnimatorHashStrings::Hit_t);
    }
    getHitPool_->Del(point);
  }
}

float CraftResourcePointHitSystem::HealthAfterHit(float currentHP, float hitPower) {
  // A point authored with no health (or a broken value) has nothing to lose;
  // clamping into an empty range would be undefined.
  if (!(currentHP > 0.0f)) return 0.0f;
  // A negative or missing hit power would heal the point.
  if (!(hitPower > 0.0f)) return currentHP;
  return std::clamp(currentHP - hitPower, 0.0f, currentHP);
}

}  // namespace game
