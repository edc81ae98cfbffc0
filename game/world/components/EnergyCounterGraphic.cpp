/*
 * Registers the station counter's data, a single reference to the text that shows the energy, and
 * the wrapper that authors it.
 */
#include "game/world/components/EnergyCounterGraphic.h"

namespace game {

const platform::Registered EnergyCounterGraphic::registration_ =
    platform::Reflect<EnergyCounterGraphic>("EnergyCounterGraphic")
        .Field("counter", &EnergyCounterGraphic::counter)
        .Register();
const platform::Registered EnergyCounterGraphicWrapper::registration_ =
    brevix::RegisterComponentWrapper<EnergyCounterGraphicWrapper>("EnergyCounterGraphic");

}  // namespace game
