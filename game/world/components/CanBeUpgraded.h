#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Request to raise a building.
struct CanBeUpgraded : brevix::IBXPoolRemove {
  int levelsCount = 0;  // levels to rise
};

}  // namespace game
