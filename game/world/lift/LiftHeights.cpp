/*
 * Turns a lift's floor markers into heights for the platform and the rider, leaving the lift
 * itself unchanged.
 */
#include "game/world/lift/LiftHeights.h"

#include "platform/core/GameObject.h"

namespace game {

bool UpperPlatformHeight(const Elevator& elevator, float& height) {
  const platform::GameObject* upper = elevator.endPos.Get();
  if (upper == nullptr) return false;
  // An upper marker at 6 with an offset of 0.5 gives a platform height of 6.5 and, in NextStop, a
  // rider height of 6.
  height = upper->GetTransform().Position().y + elevator.elevatorPlatformOffset;
  return true;
}

bool NextStop(const Elevator& elevator, LiftStop& stop) {
  if (!elevator.isUp) {
    if (!UpperPlatformHeight(elevator, stop.platform)) return false;
    stop.rider = stop.platform - elevator.elevatorPlatformOffset;
    return true;
  }
  const platform::GameObject* lower = elevator.startPos.Get();
  if (lower == nullptr) return false;
  // The lower marker already gives the platform's height, so no offset is added.
  stop.platform = lower->GetTransform().Position().y;
  stop.rider = stop.platform - elevator.elevatorPlatformOffset;
  return true;
}

}  // namespace game
