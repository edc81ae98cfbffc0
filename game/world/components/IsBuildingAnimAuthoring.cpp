/*
 * Registers IsBuildingAnimAuthoring by name as a static initialiser, so nothing here is called
 * directly.
 */
#include "game/world/components/IsBuildingAnimAuthoring.h"

namespace game {

const platform::Registered IsBuildingAnimAuthoring::registration_ =
    RegisterAnimationEventAuthoring<IsBuildingAnimAuthoring>("IsBuildingAnimAuthoring");

}  // namespace game
