/*
 * Registers the link from a lift's interaction zone to the lift's object, its one reflected field,
 * together with the wrapper that authors it in a scene.
 */
#include "game/world/components/ElevatorMoving.h"

namespace game {

const platform::Registered ElevatorMoving::registration_ = platform::Reflect<ElevatorMoving>("ElevatorMoving")
                                                               .Field("elevatorObject", &ElevatorMoving::elevatorObject)
                                                               .Register();
const platform::Registered ElevatorMovingWrapper::registration_ =
    brevix::RegisterComponentWrapper<ElevatorMovingWrapper>("ElevatorMoving");

}  // namespace game
