/*
 * Works out how many units one landing pays, books them on the building and sets the batch for the
 * next landing. With 10 units held and 10 owed, a batch starting at 1 pays 1, 2 and 4, then the
 * last 3; that landing falls short of its batch of 8, so the batch stays at 8.
 */
#include "game/world/buildings/PayInBatch.h"

#include <algorithm>
#include <limits>

#include "framework/core/tags/HasTag.h"
#include "game/world/buildings/UpgradeRules.h"

namespace game {

namespace {

constexpr int kLargestBatch = std::numeric_limits<int>::max();

}  // namespace

int PayInLanding(UpgradableBuilding& building, CanInteract* zone, const brevix::BXTag& resourceTag, int holding) {
  int units = 0;
  if (zone != nullptr) {
    const int batch = std::max(zone->InteractionValue, 1);
    zone->InteractionValue = batch;
    const int held = std::min(batch, std::max(holding, 0));
    int remainder = held;
    for (const UpgradePriceData& entry : NextLevelPrices(building)) {
      if (!brevix::BXExtensions::HasTag(entry.resourceTag, resourceTag)) continue;
      // An overpaid resource gives a negative difference, which is raised to 0: a price of 30 with
      // 34 paid takes nothing more.
      const long long owed =
          static_cast<long long>(entry.price) - Extensions::GetCurrentResourceCount(building, resourceTag);
      remainder = static_cast<int>(std::clamp<long long>(owed, 0, kLargestBatch));
      break;
    }
    units = std::min(held, remainder);
    if (units == batch) zone->InteractionValue = units > kLargestBatch / 2 ? kLargestBatch : 2 * units;
  }
  int& paid = building.currentResourceCounts[resourceTag];
  paid = static_cast<int>(std::min<long long>(static_cast<long long>(paid) + units, kLargestBatch));
  return units;
}

}  // namespace game
