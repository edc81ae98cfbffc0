#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The entity's stable id.
struct HasID : brevix::IBXPoolRemove {
  int id = 0;
};

}  // namespace game
