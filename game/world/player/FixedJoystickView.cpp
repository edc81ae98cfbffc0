/*
 * Registers a joystick that runs on its base class's behaviour unchanged.
 */
#include "game/world/player/FixedJoystickView.h"

namespace game {

const platform::Registered FixedJoystickView::registration_ =
    platform::Reflect<FixedJoystickView>("FixedJoystickView").Base<JoystickView>().Register();

}  // namespace game
