/*
 * Mirrors, on each tick, the presence of the IsCrafting component on a player entity into the
 * animator bool of the same name. Setup must run first, as Tick works through the filter and pools
 * it caches.
 */
#include "game/world/crafting/CraftingAnimationSystem.h"

#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/Player.h"

namespace game {

const platform::Registered CraftingAnimationSystem::registration_ =
    platform::Reflect<CraftingAnimationSystem>("CraftingAnimationSystem").Base<brevix::BXECSSystem>().Register();

void CraftingAnimationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  players_ = &world.Filter<Player, AnimatorRef>().End();
  animatorPool_ = &world.GetPool<AnimatorRef>();
  craftingPool_ = &world.GetPool<IsCrafting>();
}

void CraftingAnimationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity player : *players_) {
    platform::animation::IAnimator* animator = animatorPool_->Get(player).instance.Get();
    // The bool is written both ways, so removing the component is enough to end the animation.
    if (animator != nullptr) animator->SetBool(AnimatorHashStrings::IsCrafting, craftingPool_->Has(player));
  }
}

}  // namespace game
