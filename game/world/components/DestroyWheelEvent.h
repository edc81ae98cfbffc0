#pragma once

namespace game {

// One-frame event: a station wheel's destroy animation finished.
struct DestroyWheelEvent {};

}  // namespace game
