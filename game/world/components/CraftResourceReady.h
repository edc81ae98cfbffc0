#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The item has landed and may be picked.
struct CraftResourceReady : brevix::IBXPoolRemove {};

}  // namespace game
