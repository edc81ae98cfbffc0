#pragma once

#include "framework/pools/IBXPoolRemove.h"

namespace game {

// A paid item's throw to the building is running.
struct InventoryResourceDropInProgress : brevix::IBXPoolRemove {};

}  // namespace game
