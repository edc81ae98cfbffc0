#pragma once

#include "game/world/player/JoystickView.h"
#include "platform/core/MathTypes.h"

namespace platform {
class Engine;
}

namespace game {

// Where a finger goes to use the on-screen joystick, for the players that
// drive the game through the pointer routing as a person does.

// The view has started, is on, and has the touch area, base and canvas a finger needs.
[[nodiscard]] bool IsJoystickReady(const JoystickView& view);
// The first ready joystick of the loaded scenes; null while none is.
[[nodiscard]] JoystickView* FindReadyJoystick(const platform::Engine& engine);
// Screen pixels of the middle of its touch area, where a finger presses it.
[[nodiscard]] platform::Vec2 JoystickPressPoint(const JoystickView& view);
// Screen pixels of a finger pushing the pressed joystick by `push`, in base
// radii from the base's centre (where the base sits once pressed).
[[nodiscard]] platform::Vec2 JoystickPushPoint(const JoystickView& view, platform::Vec2 push);

}  // namespace game
