/*
 * Stores each pending admission as an entity of its own in the world, so separately built
 * instances over the same world see the same timers. Find yields the timer entity that Cancel
 * expects.
 */
#include "game/world/interaction/InteractionZoneTimers.h"

namespace game {

InteractionZoneTimers::InteractionZoneTimers(platform::ecs::World& world)
    : world_(&world),
      filter_(&world.Filter<InteractionZoneTimer>().End()),
      pool_(&world.GetPool<InteractionZoneTimer>()) {}

// Both handles must match, since one zone can await several entities and one entity several zones.
std::optional<platform::ecs::Entity> InteractionZoneTimers::Find(platform::ecs::PackedEntity zone,
                                                                 platform::ecs::PackedEntity interacting) const {
  for (const platform::ecs::Entity entity : *filter_) {
    const InteractionZoneTimer& timer = pool_->Get(entity);
    if (timer.InteractionZonePackedEntity == zone && timer.InteractingPackedEntity == interacting) return entity;
  }
  return std::nullopt;
}

bool InteractionZoneTimers::AnyFor(platform::ecs::PackedEntity zone) const {
  for (const platform::ecs::Entity entity : *filter_) {
    if (pool_->Get(entity).InteractionZonePackedEntity == zone) return true;
  }
  return false;
}

// No search for an existing timer happens here, so a caller that wants one per pair has to ask
// Find first.
void InteractionZoneTimers::Start(platform::ecs::PackedEntity zone, platform::ecs::PackedEntity interacting,
                                  float delay) {
  InteractionZoneTimer& timer = pool_->Add(world_->NewEntity());
  timer.Timer = delay;
  timer.InteractionZonePackedEntity = zone;
  timer.InteractingPackedEntity = interacting;
}

void InteractionZoneTimers::Cancel(platform::ecs::Entity timerEntity) { world_->DelEntity(timerEntity); }

}  // namespace game
