#include "game/root/SystemTable.h"

#include <vector>

#include "framework/entities/BXPhysics3DCleanSystem.h"

namespace game {

namespace {
template <class System>
std::unique_ptr<platform::ecs::ISystem> Make() {
  return std::make_unique<System>();
}
}  // namespace

std::span<const SystemRow> GameSystemRows() {
  // Physics step: 1 InteractionZoneTimerSystem, 2 InteractionZoneSystem, 3 BXPhysics3DCleanSystem.
  // Frame: 43 systems from GenerateIDSystem (1) to SaveUpgradableBuildingsSystem (43).
  // Late: 9 systems from VisibilityBoundsUpdateSystem (1) to CameraSystem (9).
  // Each system joins its row here as it is built.
  static const std::vector<SystemRow> rows{
      {SystemList::PhysicsStep, 3, "BXPhysics3DCleanSystem", &Make<brevix::BXPhysics3DCleanSystem>},
  };
  return rows;
}

}  // namespace game
