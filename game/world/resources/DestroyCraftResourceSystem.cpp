/*
 * Counts the matched items each tick and, when there are too many, makes one pass for the smallest
 * timer and sets it to zero; the entity itself is left for the delayed removal.
 */
#include "game/world/resources/DestroyCraftResourceSystem.h"

#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/Spawned.h"

namespace game {

const platform::Registered DestroyCraftResourceSystem::registration_ =
    platform::Reflect<DestroyCraftResourceSystem>("DestroyCraftResourceSystem").Base<brevix::BXECSSystem>().Register();

void DestroyCraftResourceSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  timedItems_ = &world.Filter<CraftResource, brevix::SceneObjectRef, Destroy, Spawned>().End();
  destroyPool_ = &world.GetPool<Destroy>();
}

void DestroyCraftResourceSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Exactly 100 items pass untouched. With 103 the surplus takes three ticks to clear, provided a
  // zeroed item is gone before the next tick, or it would be chosen again.
  if (timedItems_->Count() <= kMaxTimedItems) return;
  // Strictly smaller only: of equal timers the first in filter order goes.
  float smallest = 2147483648.0f;
  Destroy* closest = nullptr;
  for (const platform::ecs::Entity entity : *timedItems_) {
    Destroy& destroy = destroyPool_->Get(entity);
    if (destroy.DelayTimer < smallest) {
      smallest = destroy.DelayTimer;
      closest = &destroy;
    }
  }
  if (closest != nullptr) closest->DelayTimer = 0.0f;
}

}  // namespace game
