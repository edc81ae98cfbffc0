/*
 * Registers the visuals of a building's energy requirement and their wrapper. The zone object and
 * the counter text are reflected as separate references, so each is authored on its own.
 */
#include "game/world/components/EnergyLimitCounterGraphic.h"

namespace game {

const platform::Registered EnergyLimitCounterGraphic::registration_ =
    platform::Reflect<EnergyLimitCounterGraphic>("EnergyLimitCounterGraphic")
        .Field("zoneObject", &EnergyLimitCounterGraphic::zoneObject)
        .Field("counter", &EnergyLimitCounterGraphic::counter)
        .Register();
const platform::Registered EnergyLimitCounterGraphicWrapper::registration_ =
    brevix::RegisterComponentWrapper<EnergyLimitCounterGraphicWrapper>("EnergyLimitCounterGraphic");

}  // namespace game
