/*
 * Keeps the Spawned component in step with the object pools. Init caches the default world and its
 * Spawned pool, then hooks a handler into the pools service's spawn callback and another into its
 * despawn callback. Each handler resolves the object to its entity first, and an object without
 * one is passed over.
 */
#include "game/services/PoolCallbacksService.h"

#include <stdexcept>

#include "framework/entities/BXEntityMappingService.h"

namespace game {

const platform::Registered PoolCallbacksService::registration_ =
    platform::Reflect<PoolCallbacksService>("PoolCallbacksService")
        .Base<brevix::IBXService>()
        .Inject("_worldsService", &PoolCallbacksService::_worldsService)
        .Inject("_poolsService", &PoolCallbacksService::_poolsService)
        .InjectMethod("Init", &PoolCallbacksService::Init)
        .Register();

void PoolCallbacksService::Init() {
  if (_worldsService == nullptr || _poolsService == nullptr) {
    throw std::logic_error("The pool callbacks need the worlds and the pools services");
  }
  _world = &_worldsService->Default();
  _spawnedPool = &_world->GetPool<Spawned>();
  // The handler is joined to the callbacks already set, since setting it alone would drop those of
  // other subscribers.
  _poolsService->SetOnPoolSpawn(_poolsService->OnPoolSpawn() +
                                [this](platform::GameObject* object, bool success) { OnPoolSpawn(object, success); });
  _poolsService->SetOnPoolDespawn(_poolsService->OnPoolDespawn() +
                                  [this](platform::GameObject& object) { OnPoolDespawn(object); });
}

bool PoolCallbacksService::LiveEntityOf(const platform::GameObject& object, platform::ecs::Entity& entity) const {
  // The null test comes first, so before Init the answer is false; `entity` is meaningful only
  // when the result is true.
  return _world != nullptr && brevix::BXEntityMappingService::GetEntity(object, _world, entity);
}

void PoolCallbacksService::OnPoolSpawn(platform::GameObject* object, bool success) {
  platform::ecs::Entity entity{};
  if (!success || object == nullptr || !LiveEntityOf(*object, entity)) return;
  // The check keeps a repeated spawn callback from adding the component twice.
  if (!_spawnedPool->Has(entity)) _spawnedPool->Add(entity);
}

void PoolCallbacksService::OnPoolDespawn(platform::GameObject& object) {
  platform::ecs::Entity entity{};
  if (LiveEntityOf(object, entity) && _spawnedPool->Has(entity)) _spawnedPool->Del(entity);
}

}  // namespace game
