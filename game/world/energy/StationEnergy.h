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

// Sums the energy of a station's wheels: every level object of the station
// that maps to a live entity with StationWheel counts at that wheel's own
// level, whatever the station's level. A wheel without a building of its own
// counts at level 0; a wheel whose level has no entry gives nothing.
class StationEnergy {
 public:
  explicit StationEnergy(platform::ecs::World& world);

  [[nodiscard]] int Sum(const UpgradableBuilding& station) const;
  // Wheels met by Sum whose level had no entry since the last call.
  [[nodiscard]] bool TakeShortWheelData() const;

 private:
  platform::ecs::World* world_;
  platform::ecs::Pool<StationWheel>* wheelPool_;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_;
  mutable bool shortWheelData_ = false;
};

}  // namespace game
