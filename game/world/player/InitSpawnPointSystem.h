#pragma once

#include <set>

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/entities/TransformHandle.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/SpawnPoint.h"
#include "platform/core/Transform.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, early: puts a player not placed yet at the spawn point of the level
// reached. The navigation agent is off while the transform is set, so it
// snaps to the mesh at the new place when it comes back on. Without a spawn
// point for that level the player waits unplaced (and cannot move).
class InitSpawnPointSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // The transform of the first spawn point, in filter order, of the level reached; none without one.
  [[nodiscard]] platform::Transform* GetSpawnPointTransform() const;

 private:
  void WarnOnceWithoutSpawnPoint(int level);

  const SaveControllerService* save_ = nullptr;
  platform::ecs::Filter* players_ = nullptr;
  platform::ecs::Filter* spawnPoints_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<NavMeshAgentRef>* agentPool_ = nullptr;
  platform::ecs::Pool<SpawnPoint>* spawnPointPool_ = nullptr;
  platform::ecs::Pool<IsLoaded>* loadedPool_ = nullptr;
  brevix::TransformHandle _spawnPointTransform;
  std::set<int> warnedLevels_;

  static const platform::Registered registration_;
};

}  // namespace game
