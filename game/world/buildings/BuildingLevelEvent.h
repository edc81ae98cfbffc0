#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "platform/core/GameObject.h"

namespace game {

// Tells the task chain the level a building has just reached: level 1 is its
// build, a higher level an upgrade; level 0 and a building without a scene
// object tell nothing.
void SendBuildingLevelEvent(brevix::IBXEventsService* events, platform::GameObject* building, int level);

}  // namespace game
