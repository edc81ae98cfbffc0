#pragma once

#include "game/world/components/Elevator.h"

namespace game {

// Where a ride ends: the platform's height and the rider's feet.
struct LiftStop {
  float platform = 0.0f;
  float rider = 0.0f;
};

// The stop of the ride that starts from the lift's present floor: the upper
// floor from below, the lower floor from above. The platform's transform
// stands `elevatorPlatformOffset` above the rider's feet; a lift with a
// missing floor marker has no stop.
[[nodiscard]] bool NextStop(const Elevator& elevator, LiftStop& stop);

// The platform's height at the upper floor; false without an upper marker.
[[nodiscard]] bool UpperPlatformHeight(const Elevator& elevator, float& height);

}  // namespace game
