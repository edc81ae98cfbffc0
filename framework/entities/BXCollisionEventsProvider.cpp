/*
 * Collision callbacks differ only in the pool they pass on; one shared path maps the touched
 * object to its entity and gathers it in a single event component on the own entity. Setup has to
 * come first, because it supplies the world and pools used there.
 */
#include "framework/entities/BXCollisionEventsProvider.h"

#include "framework/entities/BXEntityMappingService.h"

namespace brevix {

const platform::Registered BXCollisionEventsProvider::registration_ =
    platform::Reflect<BXCollisionEventsProvider>("BXCollisionEventsProvider")
        .Base<BXView>()
        .Base<IBXEntitySetup>()
        .Register();

void BXCollisionEventsProvider::Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) {
  events_.Take(world, packedEntity);
}

void BXCollisionEventsProvider::OnCollisionEnter(const platform::Collision& collision) {
  Report(events_.enter, collision);
}
void BXCollisionEventsProvider::OnCollisionStay(const platform::Collision& collision) {
  Report(events_.stay, collision);
}
void BXCollisionEventsProvider::OnCollisionExit(const platform::Collision& collision) {
  Report(events_.exit, collision);
}

template <class Event>
void BXCollisionEventsProvider::Report(platform::ecs::Pool<Event>* pool, const platform::Collision& collision) {
  const platform::GameObject* otherObject = collision.gameObject.Get();
  if (otherObject == nullptr) return;
  platform::ecs::PackedEntity otherEntity;
  if (!BXEntityMappingService::GetEntityPacked(*otherObject, events_.world, otherEntity)) return;
  const auto own = events_.Own();
  if (!own) return;
  // Fetched only after both checks, so an ignored contact never leaves an empty event behind.
  Event& event = pool->GetOrAdd(*own);
  // The record follows the set's answer to keep both lists index-aligned: contacts with A, B, A
  // leave two entities and two records.
  if (event.Other.Add(otherEntity)) event.Collisions.push_back(collision);
}

}  // namespace brevix
