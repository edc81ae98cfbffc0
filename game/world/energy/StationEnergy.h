#pragma once

#include <optional>

#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Pool.h"
#include "platform/ecs/World.h"

namespace game {

// The energy a wheel gives at `level`; none when its upgrades have no entry
// for that level (short authored data).
[[nodiscard]] std::optional<int> WheelEnergy(const StationWheel& wheel, int level);

// What a station's wheels give, and whether one of them stands at a level its
// upgrades do not list (and so gives nothing).
struct StationEnergySum {
  int energy = 0;
  bool shortWheelData = false;
};

// Sums the energy of a station's wheels: every level object of the station
// that maps to a live entity with StationWheel counts at that wheel's own
// level, whatever the station's level. A wheel without a building of its own
// counts at level 0; a wheel whose level has no entry gives nothing.
class StationEnergy {
 public:
  explicit StationEnergy(platform::ecs::World& world);

  [[nodiscard]] StationEnergySum Sum(const UpgradableBuilding& station) const;

 private:
  platform::ecs::World* world_;
  platform::ecs::Pool<StationWheel>* wheelPool_;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_;
};

}  // namespace game
