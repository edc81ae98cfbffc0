#pragma once

#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// The energy a wheel gives at one level.
struct StationWheelUpgradeContainer {
  int energyCount = 0;

 private:
  static const platform::Registered registration_;
};

// A wheel of a station.
struct StationWheel {
  std::vector<StationWheelUpgradeContainer> wheelUpgrades;  // one per wheel level

 private:
  static const platform::Registered registration_;
};

// Authors StationWheel on a scene object; read in scene files as "_StationWheel".
class StationWheelWrapper final : public brevix::BXComponent<StationWheel> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
