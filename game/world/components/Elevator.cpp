/*
 * Registers the lift's data and its scene wrapper through static initialisers. The four authored
 * fields are reflected; isUp and the carried character are left out as runtime state.
 */
#include "game/world/components/Elevator.h"

namespace game {

const platform::Registered Elevator::registration_ =
    platform::Reflect<Elevator>("Elevator")
        .Field("elevatorGraphic", &Elevator::elevatorGraphic)
        .Field("startPos", &Elevator::startPos)
        .Field("endPos", &Elevator::endPos)
        .Field("elevatorPlatformOffset", &Elevator::elevatorPlatformOffset)
        .Register();
const platform::Registered ElevatorWrapper::registration_ =
    brevix::RegisterComponentWrapper<ElevatorWrapper>("Elevator");

}  // namespace game
