#pragma once

#include "framework/core/tags/BXTag.h"
#include "framework/pools/IBXPoolRemove.h"
#include "platform/ecs/Entity.h"

namespace game {

// Request to pay a resource into a building.
struct IsDropping : brevix::IBXPoolRemove {
  brevix::BXTag resourceTag;                           // the resource to pay
  platform::ecs::PackedEntity dropTargetPackedEntity;  // the building
  bool resourceSpawned = false;
};

}  // namespace game
