#pragma once

#include <vector>

#include "framework/pools/IBXPoolRemove.h"
#include "platform/ecs/Entity.h"

namespace game {

// The points a character is working.
struct IsCrafting : brevix::IBXPoolRemove {
  std::vector<platform::ecs::PackedEntity> craftResourceGroupPackedEntities;
};

// Auto-reset: every IsCrafting added starts with an empty list.
void AutoReset(IsCrafting& component);

}  // namespace game
