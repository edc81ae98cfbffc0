#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// A depleted point.
struct CraftResourcePointEmpty : brevix::IBXPoolRemove {
  float respawnTimer = 0.0f;  // seconds
  bool respawnTimerEnds = false;
};

}  // namespace game
