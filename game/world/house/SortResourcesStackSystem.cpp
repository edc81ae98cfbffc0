/*
 * Rewrites local positions from list order each frame, so a removal needs no move of its own: the
 * next pass puts the later items on their new cells. The list is only read here.
 * GetItemLocalPosition also gives SpawnMoneySystem its landing point, so a coin lands where this
 * pass then holds it, provided the boxes match.
 */
#include "game/world/house/SortResourcesStackSystem.h"

#include "game/world/house/StackCells.h"

namespace game {

const platform::Registered SortResourcesStackSystem::registration_ =
    platform::Reflect<SortResourcesStackSystem>("SortResourcesStackSystem").Base<brevix::BXECSSystem>().Register();

void SortResourcesStackSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
  stacks_ = &world_->Filter<ResourcesStack>().End();
  stackPool_ = &world_->GetPool<ResourcesStack>();
  resourcePool_ = &world_->GetPool<CraftResource>();
  boundsPool_ = &world_->GetPool<BoundsRef>();
  ignorePool_ = &world_->GetPool<IgnoreSorting>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
}

void SortResourcesStackSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *stacks_) {
    const ResourcesStack& stack = stackPool_->Get(entity);
    if (stack.resourcesList.empty()) continue;
    const auto first = platform::ecs::Unpack(world_, stack.resourcesList.front());
    if (!first || !resourcePool_->Has(*first)) continue;
    const BoundsRef* bounds = boundsPool_->Find(*first);
    const brevix::Box cell = bounds != nullptr ? bounds->instance : brevix::Box{};
    for (std::size_t i = 0; i < stack.resourcesList.size(); ++i) {
      const auto item = platform::ecs::Unpack(world_, stack.resourcesList[i]);
      // Skipping an item does not shift the rest, because the cell follows i: with item 1 in
      // flight, items 0 and 2 still take cells 0 and 2.
      if (!item || ignorePool_->Has(*item)) continue;
      const brevix::TransformRef* transform = transformPool_->Find(*item);
      if (transform == nullptr || !transform->instance) continue;
      transform->instance->SetLocalPosition(GetItemLocalPosition(stack, static_cast<int>(i), cell));
    }
  }
}

}  // namespace game
