#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The item was made by a point and its drop-out jump has not started.
struct IsCrafted : brevix::IBXPoolRemove {};

}  // namespace game
