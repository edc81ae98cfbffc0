#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// Nothing adds it.
struct IsCharacterPickResource : brevix::IBXPoolRemove {};

}  // namespace game
