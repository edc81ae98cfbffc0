/*
 * Registers the building's energy threshold, a whole number, and the wrapper that sets it on a
 * scene object.
 */
#include "game/world/components/EnergyLimit.h"

namespace game {

const platform::Registered EnergyLimit::registration_ =
    platform::Reflect<EnergyLimit>("EnergyLimit").Field("energyLimitValue", &EnergyLimit::energyLimitValue).Register();
const platform::Registered EnergyLimitWrapper::registration_ =
    brevix::RegisterComponentWrapper<EnergyLimitWrapper>("EnergyLimit");

}  // namespace game
