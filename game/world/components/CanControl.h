#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Input drives this character.
struct CanControl {
 private:
  static const platform::Registered registration_;
};

// Authors CanControl on a scene object; read in scene files as "_CanControl".
class CanControlWrapper final : public brevix::BXComponent<CanControl> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
