/*
 * Holds the level arithmetic that the building systems share, so that paying, drawing and
 * upgrading agree on which level comes next and what it costs.
 */
#include "game/world/buildings/UpgradeRules.h"

#include <algorithm>
#include <limits>

namespace game {

int Extensions::GetCurrentResourceCount(UpgradableBuilding& building, const brevix::BXTag& tag) {
  // An existing count is left as it is; only a missing tag gets the 0.
  return building.currentResourceCounts.try_emplace(tag, 0).first->second;
}

int MaxLevel(const UpgradableBuilding& building) {
  const auto count = building.upgradesData.size();
  // Tested first, since subtracting 1 from an unsigned 0 would wrap to a huge level.
  if (count == 0) return 0;
  return static_cast<int>(std::min<std::size_t>(count - 1, std::numeric_limits<int>::max()));
}

int ClampLevel(const UpgradableBuilding& building, int level) { return std::clamp(level, 0, MaxLevel(building)); }

std::span<const UpgradePriceData> NextLevelPrices(const UpgradableBuilding& building) {
  const int level = building.currentLevel;
  if (level < 0 || level >= MaxLevel(building)) return {};
  return building.upgradesData[static_cast<std::size_t>(level) + 1].upgradePricesData;
}

bool IsOpenForPayment(const UpgradableBuilding& building, bool isStationWheel, const EnergyLimit* energyLimit,
                      int playerEnergy) {
  if (building.currentLevel < 0 || building.currentLevel >= MaxLevel(building)) return false;
  if (isStationWheel && building.currentLevel < 1) return false;
  return energyLimit == nullptr || playerEnergy >= energyLimit->energyLimitValue;
}

int OwedUnits(UpgradableBuilding& building, const UpgradePriceData& entry) {
  // Subtracted in 64 bits, because a large price less a negative count can pass the int range; the
  // result is then held at the nearest int.
  const long long owed =
      static_cast<long long>(entry.price) - Extensions::GetCurrentResourceCount(building, entry.resourceTag);
  return static_cast<int>(
      std::clamp<long long>(owed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
