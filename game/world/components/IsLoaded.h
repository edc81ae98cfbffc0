#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// One-shot gate: the entity's start-up step is done (the player placed, saved state applied, a label's fade begun).
struct IsLoaded : brevix::IBXPoolRemove {};

}  // namespace game
