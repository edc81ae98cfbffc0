#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Request: the building's state changed.
struct NeedSave : brevix::IBXPoolRemove {};

}  // namespace game
