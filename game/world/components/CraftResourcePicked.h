#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The item is flying to a character.
struct CraftResourcePicked : brevix::IBXPoolRemove {};

}  // namespace game
