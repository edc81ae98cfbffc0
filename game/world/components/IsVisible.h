#pragma once

namespace game {

// The entity's culling box meets the camera's view this frame.
struct IsVisible {};

}  // namespace game
