/*
 * Chooses the task event for a level just reached: level 1 sends the building alone, while level 2
 * and up send the level with it.
 */
#include "game/world/buildings/BuildingLevelEvent.h"

#include "game/data/GameEvents.h"

namespace game {

void SendBuildingLevelEvent(brevix::IBXEventsService* events, platform::GameObject* building, int level) {
  if (events == nullptr || building == nullptr || level < 1) return;
  if (level == 1) {
    GameEvents::GameTask_UpdateBuildTask.Broadcast(*events, building);
  } else {
    GameEvents::GameTask_UpdateUpgradeBuildingTask.Broadcast(*events, building, level);
  }
}

}  // namespace game
