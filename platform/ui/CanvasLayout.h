#pragma once

#include <cstdint>

namespace platform {
class Engine;
}

namespace platform::ui {

// Brings every canvas of the engine up to date, top-down: root overlay
// canvases take the current screen size and scale factor, then every element
// re-applies its anchors against its parent. It runs in the input stage of
// every engine that has canvases, before each hit test of the event system and
// when the draw list is collected, and does nothing when nothing it reads
// changed since the last time: no element's own transform (the world moving
// around the canvases does not count), no object's active state, parent or
// behaviours, no layout setting (MarkLayoutChanged) and not the screen.
void UpdateCanvasLayout(Engine& engine);

// Called by the setters of what the layout pass reads beyond transforms and objects.
void MarkLayoutChanged();
// How many full passes have run in this process, so a test or a benchmark can
// tell that a settled canvas costs none.
[[nodiscard]] std::uint64_t CanvasLayoutPasses();
// The engine's canvases are gone: its next layout pass runs in full.
void ForgetCanvasLayout(const Engine& engine);

}  // namespace platform::ui
