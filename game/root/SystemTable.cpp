#include "game/root/SystemTable.h"

#include <array>

#include "framework/entities/BXPhysics3DCleanSystem.h"
#include "game/world/crafting/CraftHitSystem.h"
#include "game/world/crafting/CraftResourcePointHitSystem.h"
#include "game/world/crafting/CraftingAnimationSystem.h"
#include "game/world/crafting/MarkCraftingSystem.h"
#include "game/world/crafting/UnmarkCraftingSystem.h"

namespace game {

// The one place of the order in which the game's systems run.
//
// To add a system: include its header above, then add its row at its place,
// keeping each list in ascending position:
//   {SystemList::Frame, 7, "PlayerMovementSystem", &MakeSystem<PlayerMovementSystem>},
// The position is the system's place in the full list of its kind (3 physics
// step, 43 frame and 9 late systems); rows not yet built leave gaps.
// SystemTableTest checks every row against that full list by name and position.
std::span<const SystemRow> GameSystemRows() {
  static constexpr auto rows = std::to_array<SystemRow>({
      // Physics step.
      {SystemList::PhysicsStep, 3, "BXPhysics3DCleanSystem", &MakeSystem<brevix::BXPhysics3DCleanSystem>},
      // Frame.
      {SystemList::Frame, 8, "MarkCraftingSystem", &MakeSystem<MarkCraftingSystem>},
      {SystemList::Frame, 9, "UnmarkCraftingSystem", &MakeSystem<UnmarkCraftingSystem>},
      {SystemList::Frame, 10, "CraftingAnimationSystem", &MakeSystem<CraftingAnimationSystem>},
      {SystemList::Frame, 11, "CraftHitSystem", &MakeSystem<CraftHitSystem>},
      {SystemList::Frame, 12, "CraftResourcePointHitSystem", &MakeSystem<CraftResourcePointHitSystem>},
      // Late.
  });
  return rows;
}

void AddSystems(std::span<const SystemRow> rows, SystemList list, platform::ecs::Systems& systems) {
  for (const SystemRow& row : rows) {
    if (row.list == list) systems.Add(row.make());
  }
}

}  // namespace game
