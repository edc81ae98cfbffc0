/*
 * Clears one-step events by pairing a filter with a pool for each event type. Init fills these
 * pairs and must precede Run, which dereferences them.
 */
#include "framework/entities/BXPhysics3DCleanSystem.h"

namespace brevix {

template <class Event>
void BXPhysics3DCleanSystem::Prepare(platform::ecs::World& world, Slot<Event>& slot) {
  // The filter asks for this one event type alone, so an entity carrying several kinds of event is
  // visited once for each kind.
  slot.filter = &world.Filter<Event>().End();
  slot.pool = &world.GetPool<Event>();
}

template <class Event>
void BXPhysics3DCleanSystem::DeleteAll(Slot<Event>& slot) {
  // The filter defers its own membership changes while the loop runs.
  for (const platform::ecs::Entity entity : *slot.filter) slot.pool->Del(entity);
}

void BXPhysics3DCleanSystem::Init(platform::ecs::Systems& systems) {
  _world = &systems.GetWorld();
  Prepare(*_world, _triggerEnter);
  Prepare(*_world, _triggerStay);
  Prepare(*_world, _triggerExit);
  Prepare(*_world, _collisionEnter);
  Prepare(*_world, _collisionStay);
  Prepare(*_world, _collisionExit);
}

void BXPhysics3DCleanSystem::Run(platform::ecs::Systems& /*systems*/) {
  // The order of the six calls is free, since each touches only its own component type.
  DeleteAll(_triggerEnter);
  DeleteAll(_triggerStay);
  DeleteAll(_triggerExit);
  DeleteAll(_collisionEnter);
  DeleteAll(_collisionStay);
  DeleteAll(_collisionExit);
}

}  // namespace brevix
