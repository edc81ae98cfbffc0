#pragma once

#include "game/world/player/JoystickView.h"

namespace game {

// A joystick whose base stays where it was placed.
class FixedJoystickView final : public JoystickView {
 public:
  FixedJoystickView() = default;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
