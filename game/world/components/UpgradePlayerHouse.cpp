/*
 * Registers a marker component without fields and the wrapper through which a scene object can be
 * given it.
 */
#include "game/world/components/UpgradePlayerHouse.h"

namespace game {

const platform::Registered UpgradePlayerHouse::registration_ =
    platform::Reflect<UpgradePlayerHouse>("UpgradePlayerHouse").Register();
const platform::Registered UpgradePlayerHouseWrapper::registration_ =
    brevix::RegisterComponentWrapper<UpgradePlayerHouseWrapper>("UpgradePlayerHouse");

}  // namespace game
