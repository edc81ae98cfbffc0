/*
 * Decides which systems the game runs and in what order, and copies one kind of them into a system
 * list. ContextRoot calls AddSystems once for each of its three lists, handing it the same rows
 * every time, and sets the list up afterwards. A row carries a factory and not a system, so
 * reading the table constructs nothing; the systems come into being while a list is filled.
 * Neither function keeps any changeable state. The position and the name in a row are there for
 * the test and the reader, and AddSystems looks at neither.
 */
#include "game/root/SystemTable.h"

#include <array>

#include "framework/entities/BXPhysics3DCleanSystem.h"
#include "game/world/buildings/BuildingAnimationSystem.h"
#include "game/world/buildings/CharacterDropResourceSystem.h"
#include "game/world/buildings/CheckUpgradeUpgradableBuildingSystem.h"
#include "game/world/buildings/GenerateIDSystem.h"
#include "game/world/buildings/LoadUpgradableBuildingsSystem.h"
#include "game/world/buildings/ResourceDroppingSystem.h"
#include "game/world/buildings/SaveUpgradableBuildingsSystem.h"
#include "game/world/buildings/UpdateUpgradableBuildingInteractionZoneGraphicSystem.h"
#include "game/world/buildings/UpgradableBuildingMarkCharacterDropResourceSystem.h"
#include "game/world/buildings/UpgradeStationSystem.h"
#include "game/world/buildings/UpgradeUpgradableBuildingSystem.h"
#include "game/world/crafting/CraftHitSystem.h"
#include "game/world/crafting/CraftResourcePointHitSystem.h"
#include "game/world/crafting/CraftingAnimationSystem.h"
#include "game/world/crafting/MarkCraftingSystem.h"
#include "game/world/crafting/UnmarkCraftingSystem.h"
#include "game/world/energy/CableSystem.h"
#include "game/world/energy/StationWheelAnimationSystem.h"
#include "game/world/energy/UpdateEnergyCounterGraphicSystem.h"
#include "game/world/energy/UpdateEnergyLimitZoneSystem.h"
#include "game/world/energy/UpdateStationCurrentEnergyCountSystem.h"
#include "game/world/energy/UpdateUpgradableBuildingGraphicSystem.h"
#include "game/world/house/CleanResourceStackSystem.h"
#include "game/world/house/HouseMoneyGenerationSystem.h"
#include "game/world/house/ResourcesStackMaxLabelSystem.h"
#include "game/world/house/SortResourcesStackSystem.h"
#include "game/world/house/SpawnMoneySystem.h"
#include "game/world/interaction/InteractionZoneGraphicSystem.h"
#include "game/world/interaction/InteractionZoneSendEventSystem.h"
#include "game/world/interaction/InteractionZoneSystem.h"
#include "game/world/interaction/InteractionZoneTimerSystem.h"
#include "game/world/lift/ElevatorSystem.h"
#include "game/world/lift/InitElevatorSystem.h"
#include "game/world/lift/PortalSystem.h"
#include "game/world/player/CameraSystem.h"
#include "game/world/player/DisableCameraTargetSystem.h"
#include "game/world/player/InitSpawnPointSystem.h"
#include "game/world/player/PlayerMovementSystem.h"
#include "game/world/removal/DestroySystem.h"
#include "game/world/resources/CraftPointRandomizationSystem.h"
#include "game/world/resources/DestroyCraftResourceSystem.h"
#include "game/world/resources/DropCraftResourceSystem.h"
#include "game/world/resources/PickCraftResourceSystem.h"
#include "game/world/resources/ResourceLabelSystem.h"
#include "game/world/resources/RespawnCraftResourcePointSystem.h"
#include "game/world/resources/UpdateCraftResourcePointSystem.h"
#include "game/world/tasks/GameTasksSystem.h"
#include "game/world/tasks/LoadGameTaskContainerSystem.h"
#include "game/world/tasks/NavigationArrowSystem.h"
#include "game/world/visuals/AnimateWindSystem.h"
#include "game/world/visuals/CheckRendererVisibleSystem.h"
#include "game/world/visuals/RotateGraphicSystem.h"
#include "game/world/visuals/VisibilityBoundsUpdateSystem.h"
#include "game/world/visuals/VisibilityCheckSystem.h"

namespace game {

// The one place of the order in which the game's systems run.
//
// To add a system: include its header above, then add its row at its place,
// keeping each list in ascending position:
//   {SystemList::Frame, 7, "PlayerMovementSystem", &MakeSystem<PlayerMovementSystem>},
// The position is the system's place in the full list of its kind (3 physics
// step, 43 frame and 9 late systems). SystemTableTest checks every row against
// that full list by name and position, and that no place of it is left empty.
std::span<const SystemRow> GameSystemRows() {
  // The array has static storage and is built at compile time, so the span returned below stays
  // valid for the whole run. Its size is deduced from the rows: 3 + 43 + 9 = 55. The order of the
  // rows is what takes effect, not their numbers: moving the CameraSystem row to the top of the
  // late rows would make it run first even if it still said 9. A new frame system between places 7
  // and 8 takes 8, and the old 8 to 43 become 9 to 44, here and in the full list the test compares
  // with.
  static constexpr auto rows = std::to_array<SystemRow>({
      // Physics step.
      {SystemList::PhysicsStep, 1, "InteractionZoneTimerSystem", &MakeSystem<InteractionZoneTimerSystem>},
      {SystemList::PhysicsStep, 2, "InteractionZoneSystem", &MakeSystem<InteractionZoneSystem>},
      {SystemList::PhysicsStep, 3, "BXPhysics3DCleanSystem", &MakeSystem<brevix::BXPhysics3DCleanSystem>},
      // Frame.
      {SystemList::Frame, 1, "GenerateIDSystem", &MakeSystem<GenerateIDSystem>},
      {SystemList::Frame, 2, "InitElevatorSystem", &MakeSystem<InitElevatorSystem>},
      {SystemList::Frame, 3, "InitSpawnPointSystem", &MakeSystem<InitSpawnPointSystem>},
      {SystemList::Frame, 4, "LoadGameTaskContainerSystem", &MakeSystem<LoadGameTaskContainerSystem>},
      {SystemList::Frame, 5, "GameTasksSystem", &MakeSystem<GameTasksSystem>},
      {SystemList::Frame, 6, "InteractionZoneGraphicSystem", &MakeSystem<InteractionZoneGraphicSystem>},
      {SystemList::Frame, 7, "PlayerMovementSystem", &MakeSystem<PlayerMovementSystem>},
      {SystemList::Frame, 8, "MarkCraftingSystem", &MakeSystem<MarkCraftingSystem>},
      {SystemList::Frame, 9, "UnmarkCraftingSystem", &MakeSystem<UnmarkCraftingSystem>},
      {SystemList::Frame, 10, "CraftingAnimationSystem", &MakeSystem<CraftingAnimationSystem>},
      {SystemList::Frame, 11, "CraftHitSystem", &MakeSystem<CraftHitSystem>},
      {SystemList::Frame, 12, "CraftResourcePointHitSystem", &MakeSystem<CraftResourcePointHitSystem>},
      {SystemList::Frame, 13, "UpdateCraftResourcePointSystem", &MakeSystem<UpdateCraftResourcePointSystem>},
      {SystemList::Frame, 14, "RespawnCraftResourcePointSystem", &MakeSystem<RespawnCraftResourcePointSystem>},
      {SystemList::Frame, 15, "DropCraftResourceSystem", &MakeSystem<DropCraftResourceSystem>},
      {SystemList::Frame, 16, "PickCraftResourceSystem", &MakeSystem<PickCraftResourceSystem>},
      {SystemList::Frame, 17, "PortalSystem", &MakeSystem<PortalSystem>},
      {SystemList::Frame, 18, "CraftPointRandomizationSystem", &MakeSystem<CraftPointRandomizationSystem>},
      {SystemList::Frame, 19, "InteractionZoneSendEventSystem", &MakeSystem<InteractionZoneSendEventSystem>},
      {SystemList::Frame, 20, "UpgradableBuildingMarkCharacterDropResourceSystem",
       &MakeSystem<UpgradableBuildingMarkCharacterDropResourceSystem>},
      {SystemList::Frame, 21, "CharacterDropResourceSystem", &MakeSystem<CharacterDropResourceSystem>},
      {SystemList::Frame, 22, "ResourceDroppingSystem", &MakeSystem<ResourceDroppingSystem>},
      {SystemList::Frame, 23, "UpdateUpgradableBuildingInteractionZoneGraphicSystem",
       &MakeSystem<UpdateUpgradableBuildingInteractionZoneGraphicSystem>},
      {SystemList::Frame, 24, "UpdateEnergyLimitZoneSystem", &MakeSystem<UpdateEnergyLimitZoneSystem>},
      {SystemList::Frame, 25, "UpdateUpgradableBuildingGraphicSystem",
       &MakeSystem<UpdateUpgradableBuildingGraphicSystem>},
      {SystemList::Frame, 26, "CheckUpgradeUpgradableBuildingSystem",
       &MakeSystem<CheckUpgradeUpgradableBuildingSystem>},
      {SystemList::Frame, 27, "UpgradeStationSystem", &MakeSystem<UpgradeStationSystem>},
      {SystemList::Frame, 28, "UpgradeUpgradableBuildingSystem", &MakeSystem<UpgradeUpgradableBuildingSystem>},
      {SystemList::Frame, 29, "StationWheelAnimationSystem", &MakeSystem<StationWheelAnimationSystem>},
      {SystemList::Frame, 30, "CableSystem", &MakeSystem<CableSystem>},
      {SystemList::Frame, 31, "LoadUpgradableBuildingsSystem", &MakeSystem<LoadUpgradableBuildingsSystem>},
      {SystemList::Frame, 32, "UpdateStationCurrentEnergyCountSystem",
       &MakeSystem<UpdateStationCurrentEnergyCountSystem>},
      {SystemList::Frame, 33, "UpdateEnergyCounterGraphicSystem", &MakeSystem<UpdateEnergyCounterGraphicSystem>},
      {SystemList::Frame, 34, "HouseMoneyGenerationSystem", &MakeSystem<HouseMoneyGenerationSystem>},
      {SystemList::Frame, 35, "SpawnMoneySystem", &MakeSystem<SpawnMoneySystem>},
      {SystemList::Frame, 36, "CleanResourceStackSystem", &MakeSystem<CleanResourceStackSystem>},
      {SystemList::Frame, 37, "SortResourcesStackSystem", &MakeSystem<SortResourcesStackSystem>},
      {SystemList::Frame, 38, "ResourcesStackMaxLabelSystem", &MakeSystem<ResourcesStackMaxLabelSystem>},
      {SystemList::Frame, 39, "ResourceLabelSystem", &MakeSystem<ResourceLabelSystem>},
      {SystemList::Frame, 40, "ElevatorSystem", &MakeSystem<ElevatorSystem>},
      {SystemList::Frame, 41, "DestroyCraftResourceSystem", &MakeSystem<DestroyCraftResourceSystem>},
      {SystemList::Frame, 42, "DestroySystem", &MakeSystem<DestroySystem>},
      {SystemList::Frame, 43, "SaveUpgradableBuildingsSystem", &MakeSystem<SaveUpgradableBuildingsSystem>},
      // Late.
      {SystemList::Late, 1, "VisibilityBoundsUpdateSystem", &MakeSystem<VisibilityBoundsUpdateSystem>},
      {SystemList::Late, 2, "VisibilityCheckSystem", &MakeSystem<VisibilityCheckSystem>},
      {SystemList::Late, 3, "CheckRendererVisibleSystem", &MakeSystem<CheckRendererVisibleSystem>},
      {SystemList::Late, 4, "NavigationArrowSystem", &MakeSystem<NavigationArrowSystem>},
      {SystemList::Late, 5, "RotateGraphicSystem", &MakeSystem<RotateGraphicSystem>},
      {SystemList::Late, 6, "AnimateWindSystem", &MakeSystem<AnimateWindSystem>},
      {SystemList::Late, 7, "BuildingAnimationSystem", &MakeSystem<BuildingAnimationSystem>},
      {SystemList::Late, 8, "DisableCameraTargetSystem", &MakeSystem<DisableCameraTargetSystem>},
      {SystemList::Late, 9, "CameraSystem", &MakeSystem<CameraSystem>},
  });
  // The span is only a pointer and a length, so no row is copied. ContextRoot keeps it as the
  // default of a member and reads it later, which works because the array is never destroyed
  // before the program ends.
  return rows;
}

// Appends to `systems` and leaves what it already holds in place. The rows need not be grouped by
// kind, since each is tested on its own; no matching row, or an empty span, adds nothing, and a
// row given twice adds its system twice. The span does not own its rows, so rows handed to the
// root through UseSystemRows have to stay alive until its Init has built all three lists.
void AddSystems(std::span<const SystemRow> rows, SystemList list, platform::ecs::Systems& systems) {
  // One pass from front to back, with no sorting, so systems are added in the order in which the
  // rows stand. Keeping each list in ascending position is therefore up to whoever edits the
  // table.
  for (const SystemRow& row : rows) {
    // The factory is called only for matching rows. For SystemList::Late the game's table is
    // walked in full: 46 rows are passed over and 9 systems made, VisibilityBoundsUpdateSystem
    // first and CameraSystem last. An exception from a factory leaves the loop and then BuildList,
    // because the list's error handler is installed only after this function returns; it covers a
    // system's set-up and running, not its making.
    if (row.list == list) systems.Add(row.make());
  }
}

}  // namespace game
