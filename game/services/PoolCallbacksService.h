#pragma once

#include "framework/core/injection/IBXInjectable.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/world/components/Spawned.h"
#include "platform/core/Reflect.h"
#include "platform/ecs/Pool.h"

namespace game {

// Marks every object out of a pool with Spawned on its entity, and takes the
// mark off when the object goes back.
class PoolCallbacksService final : public platform::Object, public brevix::IBXService {
 public:
  void Init();

  void OnPoolSpawn(platform::GameObject* object, bool success);
  void OnPoolDespawn(platform::GameObject& object);

 private:
  [[nodiscard]] bool LiveEntityOf(const platform::GameObject& object, platform::ecs::Entity& entity) const;

  brevix::IBXWorldsService* _worldsService = nullptr;
  brevix::IBXPoolsService* _poolsService = nullptr;
  platform::ecs::World* _world = nullptr;
  platform::ecs::Pool<Spawned>* _spawnedPool = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
