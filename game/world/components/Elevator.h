#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ecs/Entity.h"

namespace game {

// A lift.
struct Elevator {
  platform::ObjRef<platform::GameObject> elevatorGraphic;
  platform::ObjRef<platform::GameObject> startPos;
  platform::ObjRef<platform::GameObject> endPos;
  float elevatorPlatformOffset = 0.0f;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  bool isUp = false;
  platform::ecs::PackedEntity movedCharacterPackedEntity;  // the carried character

 private:
  static const platform::Registered registration_;
};

// Authors Elevator on a scene object; read in scene files as "_Elevator".
class ElevatorWrapper final : public brevix::BXComponent<Elevator> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
