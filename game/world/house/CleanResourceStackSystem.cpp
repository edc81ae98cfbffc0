/*
 * Takes out of each stack the items that HasLeft reports: entity gone, no longer Spawned, or
 * already picked. Tick gathers them in left_ first and erases them afterwards, and the items that
 * stay keep their order.
 */
#include "game/world/house/CleanResourceStackSystem.h"

#include <algorithm>

namespace game {

const platform::Registered CleanResourceStackSystem::registration_ =
    platform::Reflect<CleanResourceStackSystem>("CleanResourceStackSystem").Base<brevix::BXECSSystem>().Register();

void CleanResourceStackSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
  stacks_ = &world_->Filter<ResourcesStack>().End();
  stackPool_ = &world_->GetPool<ResourcesStack>();
  spawnedPool_ = &world_->GetPool<Spawned>();
  pickedPool_ = &world_->GetPool<CraftResourcePicked>();
}

void CleanResourceStackSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *stacks_) {
    std::vector<platform::ecs::PackedEntity>& items = stackPool_->Get(entity).resourcesList;
    if (items.empty()) continue;
    // Shared by all stacks, so it is emptied before each one.
    left_.clear();
    for (const platform::ecs::PackedEntity item : items) {
      if (HasLeft(item)) left_.push_back(item);
    }
    for (const platform::ecs::PackedEntity item : left_) {
      const auto first = std::find(items.begin(), items.end(), item);
      // One erase per gathered handle also clears duplicates: A, B, A with A gone gathers A twice
      // and leaves B.
      if (first != items.end()) items.erase(first);
    }
  }
}

bool CleanResourceStackSystem::HasLeft(platform::ecs::PackedEntity item) const {
  const auto entity = platform::ecs::Unpack(world_, item);
  // The entity test comes first, so the pools are not asked about an empty result.
  return !entity || !spawnedPool_->Has(*entity) || pickedPool_->Has(*entity);
}

}  // namespace game
