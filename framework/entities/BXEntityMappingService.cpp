/*
 * Keeps one static hash table from instance ids to packed handles, which all the static methods
 * share. Lookups never remove a stale entry; entries go only through RemoveMapping or Clean.
 */
#include "framework/entities/BXEntityMappingService.h"

#include <cstdint>
#include <unordered_map>

namespace brevix {

namespace {

std::unordered_map<std::int32_t, platform::ecs::PackedEntity>& Mappings() {
  // Built on first use, so a call made during static initialisation of another source file still
  // finds a constructed table.
  static std::unordered_map<std::int32_t, platform::ecs::PackedEntity> mappings;
  return mappings;
}

}  // namespace

void BXEntityMappingService::AddMapping(const platform::GameObject& object, platform::ecs::PackedEntity packedEntity) {
  // A plain insert would keep the old handle; here an object mapped through its parent and then on
  // its own ends with the later one.
  Mappings().insert_or_assign(object.InstanceId(), packedEntity);
}

void BXEntityMappingService::AddMapping(const platform::GameObject& object, const platform::ecs::World& world,
                                        platform::ecs::Entity entity) {
  AddMapping(object, world.PackEntity(entity));
}

void BXEntityMappingService::RemoveMapping(const platform::GameObject& object) {
  Mappings().erase(object.InstanceId());
}

bool BXEntityMappingService::GetEntity(const platform::GameObject& object, const platform::ecs::World* world,
                                       platform::ecs::Entity& entity) {
  const auto found = Mappings().find(object.InstanceId());
  if (found == Mappings().end()) {
    entity = 0;
    return false;
  }
  // The id is written even when the entity is dead: a stored id 7 whose entity is gone gives 7 and
  // false, so the result must be tested before the id is used.
  entity = found->second.id;
  return platform::ecs::IsAlive(world, found->second);
}

bool BXEntityMappingService::GetEntityPacked(const platform::GameObject& object, const platform::ecs::World* /*world*/,
                                             platform::ecs::PackedEntity& packedEntity) {
  const auto found = Mappings().find(object.InstanceId());
  if (found == Mappings().end()) {
    packedEntity = {};
    return false;
  }
  packedEntity = found->second;
  return true;
}

// Forgets the handles only; the entities themselves stay in their worlds.
void BXEntityMappingService::Clean() { Mappings().clear(); }

std::size_t BXEntityMappingService::Count() { return Mappings().size(); }

}  // namespace brevix
