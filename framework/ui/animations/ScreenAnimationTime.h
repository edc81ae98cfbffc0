#pragma once

#include "platform/core/ObjRef.h"

namespace platform {
class Engine;
}  // namespace platform

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}  // namespace platform::ui

namespace brevix {

// Seconds of the engine's current frame for an effect. The scaled clock is
// the frame time times the tween engine's time scale (the game's one time
// scale), so curve and tween effects slow down together; the unscaled clock
// is the plain frame time.
[[nodiscard]] float ScreenAnimationFrameTime(const platform::Engine& engine, bool useUnscaledTime);

// The rectangle an effect moves or scales: the authored one, else the canvas
// group's own, which is then kept as the authored one. None when neither exists.
[[nodiscard]] platform::ui::RectTransform* ScreenAnimationTarget(
    platform::ObjRef<platform::ui::RectTransform>& rectTransform, const platform::ui::CanvasGroup* canvasGroup);

}  // namespace brevix
