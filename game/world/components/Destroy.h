#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Delayed removal.
struct Destroy : brevix::IBXPoolRemove {
  float DelayTimer = 0.0f;  // seconds until removal
};

}  // namespace game
