#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// One-frame event: a respawning point's rise animation finished.
struct RiseEndEvent : brevix::IBXPoolRemove {};

}  // namespace game
