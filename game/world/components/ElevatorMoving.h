#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// On the entity of a lift's interaction zone: the lift's object.
struct ElevatorMoving {
  platform::ObjRef<platform::GameObject> elevatorObject;

 private:
  static const platform::Registered registration_;
};

// Authors ElevatorMoving on a scene object; read in scene files as "_ElevatorMoving".
class ElevatorMovingWrapper final : public brevix::BXComponent<ElevatorMoving> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
