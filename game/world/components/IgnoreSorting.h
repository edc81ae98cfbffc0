#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Keeps the item out of the stack layout while it flies in.
struct IgnoreSorting : brevix::IBXPoolRemove {};

}  // namespace game
