#pragma once

#include "framework/core/tags/BXTag.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/UpgradableBuilding.h"

namespace game {

// What one landing of a paid token moves: the current batch (at least 1),
// limited by what the player holds and by what the next level still owes of
// the resource (a price list that does not name it limits nothing). An
// unlimited landing doubles the batch, saturating instead of overflowing. A
// player who has left the zone (no `zone`) pays nothing.
//
// Moves the units into the building's paid counts, updates the zone's batch
// and returns the units, which the caller takes out of the wallet.
int PayInLanding(UpgradableBuilding& building, CanInteract* zone, const brevix::BXTag& resourceTag, int holding);

}  // namespace game
