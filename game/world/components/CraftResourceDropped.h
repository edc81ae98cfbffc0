#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The item's drop-out jump has started.
struct CraftResourceDropped : brevix::IBXPoolRemove {};

}  // namespace game
