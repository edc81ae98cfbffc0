/*
 * Makes the portal and its wrapper known by name during static initialisation.
 */
#include "game/world/components/Portal.h"

namespace game {

// isActivate is not reflected, since it is runtime state.
const platform::Registered Portal::registration_ =
    platform::Reflect<Portal>("Portal").Field("upgradableBuildingObject", &Portal::upgradableBuildingObject).Register();
const platform::Registered PortalWrapper::registration_ = brevix::RegisterComponentWrapper<PortalWrapper>("Portal");

}  // namespace game
