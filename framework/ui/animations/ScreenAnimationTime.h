#pragma once

#include "platform/core/ObjRef.h"

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}  // namespace platform::ui

namespace brevix {

// Seconds of the current frame for an effect. The scaled clock is the frame
// time times the tween engine's time scale (the game's one time scale), so
// curve and tween effects slow down together; the unscaled clock is the
// plain frame time. 0 when no engine runs.
[[nodiscard]] float ScreenAnimationFrameTime(bool useUnscaledTime);

// The rectangle an effect moves or scales: the authored one, else the canvas
// group's own, which is then kept as the authored one. None when neither exists.
[[nodiscard]] platform::ui::RectTransform* ScreenAnimationTarget(
    platform::ObjRef<platform::ui::RectTransform>& rectTransform, const platform::ui::CanvasGroup* canvasGroup);

}  // namespace brevix
