/*
 * Places each player that lacks IsLoaded at the spawn point of the saved level, then adds
 * IsLoaded, which takes the player out of the filter. The spawn point is looked up again for each
 * waiting player, so one that finds none is simply tried again on the next tick. Setup has to run
 * before Tick, because it fetches the filters and pools that Tick dereferences.
 */
#include "game/world/player/InitSpawnPointSystem.h"

#include "framework/core/context/BXDebug.h"
#include "game/world/components/Player.h"
#include "platform/navigation/INavAgent.h"

namespace game {

const platform::Registered InitSpawnPointSystem::registration_ =
    platform::Reflect<InitSpawnPointSystem>("InitSpawnPointSystem").Base<brevix::BXECSSystem>().Register();

void InitSpawnPointSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  save_ = container.Resolve<SaveControllerService>();
  players_ = &world.Filter<Player, brevix::TransformRef, NavMeshAgentRef>().Exc<IsLoaded>().End();
  spawnPoints_ = &world.Filter<SpawnPoint>().End();
  transformPool_ = &world.GetPool<brevix::TransformRef>();
  agentPool_ = &world.GetPool<NavMeshAgentRef>();
  spawnPointPool_ = &world.GetPool<SpawnPoint>();
  loadedPool_ = &world.GetPool<IsLoaded>();
}

void InitSpawnPointSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity player : *players_) {
    platform::Transform* spawnPoint = GetSpawnPointTransform();
    _spawnPointTransform = spawnPoint != nullptr ? brevix::TransformHandle(*spawnPoint) : brevix::TransformHandle();
    if (spawnPoint == nullptr) {
      // The fallback to level 0 mirrors the lookup, so the warning names the level that was really
      // searched for.
      WarnOnceWithoutSpawnPoint(save_ != nullptr ? save_->GetLevel() : 0);
      continue;
    }
    platform::navigation::INavAgent* agent = agentPool_->Get(player).instance.Get();
    if (agent != nullptr) agent->SetAgentEnabled(false);
    if (platform::Transform* transform = transformPool_->Get(player).instance.Get()) {
      transform->SetPositionAndRotation(spawnPoint->Position(), spawnPoint->Rotation());
    }
    if (agent != nullptr) agent->SetAgentEnabled(true);
    loadedPool_->Add(player);
  }
}

platform::Transform* InitSpawnPointSystem::GetSpawnPointTransform() const {
  const int level = save_ != nullptr ? save_->GetLevel() : 0;
  for (const platform::ecs::Entity point : *spawnPoints_) {
    if (spawnPointPool_->Get(point).level != level) continue;
    const brevix::TransformRef* transform = transformPool_->Find(point);
    // The first point of the level decides: if its transform is missing or gone, the search ends
    // with null and does not go on to a later point of the same level.
    return transform != nullptr ? transform->instance.Get() : nullptr;
  }
  return nullptr;
}

void InitSpawnPointSystem::WarnOnceWithoutSpawnPoint(int level) {
  // The insert reports false for a level already in the set, which keeps a search repeated every
  // tick from logging every tick.
  if (!warnedLevels_.insert(level).second) return;
  brevix::BXDebug::LogWarning("No spawn point for level {0}: the player stays where the scene put it", level);
}

}  // namespace game
