#pragma once

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/World.h"

namespace brevix {

// The process-wide table from scene objects (by instance id, which is never
// reused) to packed entity handles, shared by all worlds. An entry can
// outlive its entity; GetEntity tells by the liveness test, GetEntityPacked
// leaves that to its caller. Main thread only.
class BXEntityMappingService {
 public:
  BXEntityMappingService() = delete;

  // Stores the handle under the object, replacing any earlier entry.
  static void AddMapping(const platform::GameObject& object, platform::ecs::PackedEntity packedEntity);
  // Packs `entity` with its current generation in `world`, then stores it.
  static void AddMapping(const platform::GameObject& object, const platform::ecs::World& world,
                         platform::ecs::Entity entity);
  static void RemoveMapping(const platform::GameObject& object);

  // Unmapped: entity 0 and false. Mapped: `entity` is the stored id, and the
  // result tells whether the stored handle is alive in `world` (null: absent).
  static bool GetEntity(const platform::GameObject& object, const platform::ecs::World* world,
                        platform::ecs::Entity& entity);
  // Unmapped: the zero handle and false. Mapped: the stored handle and true,
  // alive or not; `world` is not consulted.
  static bool GetEntityPacked(const platform::GameObject& object, const platform::ecs::World* world,
                              platform::ecs::PackedEntity& packedEntity);

  static void Clean();
  [[nodiscard]] static std::size_t Count();
};

}  // namespace brevix
