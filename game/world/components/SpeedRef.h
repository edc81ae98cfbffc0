#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// How fast a character walks.
struct SpeedRef {
  float moveSpeed = 0.0f;    // world units per second at full joystick deflection
  float rotateSpeed = 0.0f;  // read by no system

 private:
  static const platform::Registered registration_;
};

// Authors SpeedRef on a scene object; read in scene files as "_SpeedRef".
class SpeedRefWrapper final : public brevix::BXComponent<SpeedRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
