/*
 * Checks entity handles against their world; both Unpack forms and the member IsAlive rest on the
 * one free IsAlive.
 */
#include "platform/ecs/Entity.h"

#include "platform/ecs/World.h"

namespace platform::ecs {

bool IsAlive(const World* world, PackedEntity handle) {
  if (world == nullptr || !world->IsAlive()) return false;
  if (handle.id < 0 || handle.id >= world->GetEntitiesCount()) return false;
  const Generation current = world->GetEntityGen(handle.id);
  // A deleted slot stores a negative generation, so equality alone would accept a handle carrying,
  // say, -2.
  return current > 0 && current == handle.gen;
}

std::optional<Entity> Unpack(const World* world, PackedEntity handle) {
  if (!IsAlive(world, handle)) return std::nullopt;
  return handle.id;
}

bool PackedEntityWithWorld::IsAlive() const { return ecs::IsAlive(world, WithoutWorld()); }

std::optional<Entity> PackedEntityWithWorld::Unpack() const { return ecs::Unpack(world, WithoutWorld()); }

}  // namespace platform::ecs
