/*
 * Derives the label's visibility from the list size each frame, so the systems that add or remove
 * items need not announce it.
 */
#include "game/world/house/ResourcesStackMaxLabelSystem.h"

#include "platform/core/GameObject.h"

namespace game {

const platform::Registered ResourcesStackMaxLabelSystem::registration_ =
    platform::Reflect<ResourcesStackMaxLabelSystem>("ResourcesStackMaxLabelSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void ResourcesStackMaxLabelSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  stacks_ = &world.Filter<ResourcesStack, ResourcesStackMaxLabel>().End();
  stackPool_ = &world.GetPool<ResourcesStack>();
  labelPool_ = &world.GetPool<ResourcesStackMaxLabel>();
}

void ResourcesStackMaxLabelSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *stacks_) {
    const ResourcesStack& stack = stackPool_->Get(entity);
    if (platform::GameObject* label = labelPool_->Get(entity).labelObject.Get()) {
      // Coins in flight count too, since SpawnMoneySystem lists them as they are thrown. A
      // capacity of 0 or less shows the label even on an empty pile.
      label->SetActive(static_cast<int>(stack.resourcesList.size()) >= stack.maxResourcesCount);
    }
  }
}

}  // namespace game
