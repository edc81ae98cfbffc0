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
  _world = &world;
  _packedEntity = packedEntity;
  _enterPool = &world.GetPool<BXTrigger3D_Enter>();
  _stayPool = &world.GetPool<BXTrigger3D_Stay>();
  _exitPool = &world.GetPool<BXTrigger3D_Exit>();
}

void BXTriggerEventsProvider::OnTriggerEnter(platform::Collider& other) { Report(_enterPool, other); }
void BXTriggerEventsProvider::OnTriggerStay(platform::Collider& other) { Report(_stayPool, other); }
void BXTriggerEventsProvider::OnTriggerExit(platform::Collider& other) { Report(_exitPool, other); }

template <class Event>
void BXTriggerEventsProvider::Report(platform::ecs::Pool<Event>* pool, const platform::Collider& other) {
  platform::ecs::PackedEntity otherEntity;
  if (!BXEntityMappingService::GetEntityPacked(other.GetGameObject(), _world, otherEntity)) return;
  const auto own = platform::ecs::Unpack(_world, _packedEntity);
  if (!own) return;
  pool->GetOrAdd(*own).Other.Add(otherEntity);
}

}  // namespace brevix
