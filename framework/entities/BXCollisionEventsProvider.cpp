#include "framework/entities/BXCollisionEventsProvider.h"

#include "framework/entities/BXEntityMappingService.h"

namespace brevix {

const platform::Registered BXCollisionEventsProvider::registration_ =
    platform::Reflect<BXCollisionEventsProvider>("BXCollisionEventsProvider")
        .Base<BXView>()
        .Base<IBXEntitySetup>()
        .Register();

void BXCollisionEventsProvider::Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) {
  _world = &world;
  _packedEntity = packedEntity;
  _enterPool = &world.GetPool<BXCollision3D_Enter>();
  _stayPool = &world.GetPool<BXCollision3D_Stay>();
  _exitPool = &world.GetPool<BXCollision3D_Exit>();
}

void BXCollisionEventsProvider::OnCollisionEnter(const platform::Collision& collision) {
  Report(_enterPool, collision);
}
void BXCollisionEventsProvider::OnCollisionStay(const platform::Collision& collision) { Report(_stayPool, collision); }
void BXCollisionEventsProvider::OnCollisionExit(const platform::Collision& collision) { Report(_exitPool, collision); }

template <class Event>
void BXCollisionEventsProvider::Report(platform::ecs::Pool<Event>* pool, const platform::Collision& collision) {
  const platform::GameObject* otherObject = collision.gameObject.Get();
  if (otherObject == nullptr) return;
  platform::ecs::PackedEntity otherEntity;
  if (!BXEntityMappingService::GetEntityPacked(*otherObject, _world, otherEntity)) return;
  const auto own = platform::ecs::Unpack(_world, _packedEntity);
  if (!own) return;
  Event& event = pool->GetOrAdd(*own);
  if (event.Other.Add(otherEntity)) event.Collisions.push_back(collision);
}

}  // namespace brevix
