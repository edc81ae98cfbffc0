#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// One-frame event: the damage of the frame's hits.
struct GetCraftHit : brevix::IBXPoolRemove {
  float hitPower = 0.0f;  // summed over the frame's hits
};

}  // namespace game
