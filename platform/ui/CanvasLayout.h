#pragma once

namespace platform {
class Engine;
}

namespace platform::ui {

// Brings every canvas of the engine up to date, top-down: root overlay
// canvases take the current screen size and scale factor, then every element
// re-applies its anchors against its parent. Cheap enough to run every frame:
// it runs in the input stage of every engine that has canvases, before each hit
// test of the event system and when the draw list is collected.
void UpdateCanvasLayout(Engine& engine);

}  // namespace platform::ui
