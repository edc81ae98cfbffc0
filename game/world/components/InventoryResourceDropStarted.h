#pragma once

#include "framework/pools/IBXPoolRemove.h"
#include "platform/ecs/Entity.h"

namespace game {

// A paid item just made at the character's drop point.
struct InventoryResourceDropStarted : brevix::IBXPoolRemove {
  platform::ecs::PackedEntity characterPackedEntity;  // the paying character
};

}  // namespace game
