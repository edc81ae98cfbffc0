#pragma once

#include "platform/core/Engine.h"

namespace app {

// What the window shows until the game's own scenes boot: a ground with a few
// shapes, a light and a camera, a world-space label over one shape, and an
// overlay canvas with a panel, a title and a slider that sets how fast the
// ring spins.
void BuildDemoScene(platform::Engine& engine);

}  // namespace app
