/*
 * Setup stores the world, the own handle and three event pools, which the physics callbacks then
 * use. Each callback passes its pool to one shared template, which turns the other collider's
 * object into an entity handle and records it on the own entity.
 */
#include "framework/entities/BXTriggerEventsProvider.h"

#include "framework/entities/BXEntityMappingService.h"
#include "platform/physics/Collider.h"

namespace brevix {

const platform::Registered BXTriggerEventsProvider::registration_ =
    platform::Reflect<BXTriggerEventsProvider>("BXTriggerEventsProvider")
        .Base<BXView>()
        .Base<IBXEntitySetup>()
        .Register();

void BXTriggerEventsProvider::Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) {
  events_.Take(world, packedEntity);
}

void BXTriggerEventsProvider::OnTriggerEnter(platform::Collider& other) { Report(events_.enter, other); }
void BXTriggerEventsProvider::OnTriggerStay(platform::Collider& other) { Report(events_.stay, other); }
void BXTriggerEventsProvider::OnTriggerExit(platform::Collider& other) { Report(events_.exit, other); }

template <class Event>
void BXTriggerEventsProvider::Report(platform::ecs::Pool<Event>* pool, const platform::Collider& other) {
  platform::ecs::PackedEntity otherEntity;
  if (!BXEntityMappingService::GetEntityPacked(other.GetGameObject(), events_.world, otherEntity)) return;
  const auto own = events_.Own();
  if (!own) return;
  // GetOrAdd lets several contacts share one event component: a second collider joins the list and
  // does not replace the first.
  pool->GetOrAdd(*own).Other.Add(otherEntity);
}

}  // namespace brevix
