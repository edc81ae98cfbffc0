/*
 * Keeps two maps by GUID text, one of world pointers and one of started flags, while a separate
 * list owns the world objects. Creating a world fills all three; destroying one removes its map
 * entries but not the object.
 */
#include "framework/entities/BXWorldsService.h"

#include "framework/core/keys/Guid.h"

namespace brevix {

const platform::Registered IBXWorldsService::registration_ =
    platform::Reflect<IBXWorldsService>("IBXWorldsService").Base<IBXService>().Register();
const platform::Registered BXWorldsService::registration_ =
    platform::Reflect<BXWorldsService>("BXWorldsService").Base<IBXWorldsService>().Register();

BXWorldsService::BXWorldsService() {
  _default = &Keep(std::make_unique<platform::ecs::World>());
  _ecsWorlds.emplace(kDefaultWorldGuid, _default);
  _ecsWorldsStates.emplace(kDefaultWorldGuid, true);
}

BXWorldsService::~BXWorldsService() = default;

platform::ecs::World& BXWorldsService::Keep(std::unique_ptr<platform::ecs::World> world) {
  // Growing the vector moves the unique_ptrs, not the worlds, so the returned reference stays
  // valid.
  _owned.push_back(std::move(world));
  return *_owned.back();
}

platform::ecs::World& BXWorldsService::GetWorld(std::string_view guid) const {
  auto found = _ecsWorlds.find(guid);
  // This key can be relied on: the constructor stores it and DestroyWorld refuses to remove it.
  if (found == _ecsWorlds.end()) found = _ecsWorlds.find(kDefaultWorldGuid);
  return *found->second;
}

platform::ecs::World& BXWorldsService::CreateWorld(std::string& guid, bool started) {
  // Draws again while either map knows the GUID, because emplace would keep an existing entry and
  // drop the new one.
  do {
    guid = NewGuidText();
  } while (_ecsWorlds.contains(guid) || _ecsWorldsStates.contains(guid));
  platform::ecs::World& world = Keep(std::make_unique<platform::ecs::World>());
  _ecsWorlds.emplace(guid, &world);
  _ecsWorldsStates.emplace(guid, started);
  return world;
}

void BXWorldsService::DestroyWorld(std::string_view guid) {
  if (guid == kDefaultWorldGuid) return;
  auto state = _ecsWorldsStates.find(guid);
  if (state == _ecsWorldsStates.end()) return;
  _ecsWorldsStates.erase(state);
  auto found = _ecsWorlds.find(guid);
  if (found == _ecsWorlds.end()) return;
  found->second->Destroy();
  _ecsWorlds.erase(found);
}

void BXWorldsService::ResetDefaultWorld() {
  _default->Destroy();
  _default = &Keep(std::make_unique<platform::ecs::World>());
  // Replaces the pointer under the existing key; emplace would leave the destroyed world there.
  _ecsWorlds.insert_or_assign(std::string(kDefaultWorldGuid), _default);
}

const bool* BXWorldsService::GetWorldState(std::string_view guid) const {
  auto found = _ecsWorldsStates.find(guid);
  return found == _ecsWorldsStates.end() ? nullptr : &found->second;
}

}  // namespace brevix
