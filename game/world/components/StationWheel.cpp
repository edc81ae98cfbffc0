/*
 * Registers the wheel, its per-level energy entries and the wheel's wrapper.
 */
#include "game/world/components/StationWheel.h"

namespace game {

// The entry type needs its own description because wheelUpgrades holds it by value; it has no
// wrapper, being no component of its own.
const platform::Registered StationWheelUpgradeContainer::registration_ =
    platform::Reflect<StationWheelUpgradeContainer>("StationWheelUpgradeContainer")
        .Field("energyCount", &StationWheelUpgradeContainer::energyCount)
        .Register();
const platform::Registered StationWheel::registration_ =
    platform::Reflect<StationWheel>("StationWheel").Field("wheelUpgrades", &StationWheel::wheelUpgrades).Register();
const platform::Registered StationWheelWrapper::registration_ =
    brevix::RegisterComponentWrapper<StationWheelWrapper>("StationWheel");

}  // namespace game
