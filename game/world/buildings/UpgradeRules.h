#pragma once

#include <span>

#include "framework/core/tags/BXTag.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/UpgradableBuilding.h"

namespace game {

// The level rules of an upgradable building: levels 0 (not built) to N-1,
// entry k of its upgrades holding the look of level k and the price of going
// from level k-1 to k.
struct Extensions {
  Extensions() = delete;

  // The units of `tag` paid towards the next level; a tag never read before enters the counts with 0.
  static int GetCurrentResourceCount(UpgradableBuilding& building, const brevix::BXTag& tag);
};

// The highest level, N-1 (0 for a building with no levels authored).
[[nodiscard]] int MaxLevel(const UpgradableBuilding& building);

// `level` within [0, N-1]: a saved or requested level beyond the authored ones
// must never index past them.
[[nodiscard]] int ClampLevel(const UpgradableBuilding& building, int level);

// The price of the next level; empty at the highest level and for a level
// outside the authored ones.
[[nodiscard]] std::span<const UpgradePriceData> NextLevelPrices(const UpgradableBuilding& building);

// Whether the building takes payment and its upgrade check runs: a next level
// exists, it is not a wheel still waiting for its station, and the player's
// energy meets its limit, if it has one.
[[nodiscard]] bool IsOpenForPayment(const UpgradableBuilding& building, bool isStationWheel,
                                    const EnergyLimit* energyLimit, int playerEnergy);

// Units of the price entry still owed (may be 0 or less once paid).
[[nodiscard]] int OwedUnits(UpgradableBuilding& building, const UpgradePriceData& entry);

}  // namespace game
