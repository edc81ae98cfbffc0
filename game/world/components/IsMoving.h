#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The character moved by input this frame.
struct IsMoving : brevix::IBXPoolRemove {};

}  // namespace game
