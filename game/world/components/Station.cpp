/*
 * Registers the station and its wrapper; the graphic is authored, while currentEnergyCount is
 * runtime state and stays unreflected.
 */
#include "game/world/components/Station.h"

namespace game {

const platform::Registered Station::registration_ =
    platform::Reflect<Station>("Station").Field("mainBuildingGraphic", &Station::mainBuildingGraphic).Register();
const platform::Registered StationWrapper::registration_ = brevix::RegisterComponentWrapper<StationWrapper>("Station");

}  // namespace game
