#pragma once

namespace platform {
class Engine;
}

namespace platform::ui {

// Brings every canvas of the engine up to date, top-down: root overlay
// canvases take the current screen size and scale factor, then every element
// re-applies its anchors against its parent. Cheap enough to run every frame;
// the event system runs it in the input stage and the renderer before drawing.
void UpdateCanvasLayout(Engine& engine);

}  // namespace platform::ui
