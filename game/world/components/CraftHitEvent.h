#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// One-frame event: the tool swing reached its hit frame.
struct CraftHitEvent : brevix::IBXPoolRemove {};

}  // namespace game
