#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Keeps input from moving the character.
struct LockControl : brevix::IBXPoolRemove {};

}  // namespace game
