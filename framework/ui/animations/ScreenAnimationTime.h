#pragma once

#include "platform/core/ObjRef.h"

namespace platform {
class Engine;
class Tweens;
}  // namespace platform

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}  // namespace platform::ui

namespace brevix {

// Seconds of the engine's current frame for an effect. The scaled clock is
// the frame time times the time scale of the tween engine the effect was
// handed (the game's one time scale), so curve and tween effects slow down
// together; the unscaled clock, and the scaled one without a tween engine, is
// the plain frame time.
[[nodiscard]] float ScreenAnimationFrameTime(const platform::Engine& engine, const platform::Tweens* tweens,
                                             bool useUnscaledTime);

// The rectangle an effect moves or scales: the authored one, else the canvas
// group's own, which is then kept as the authored one. None when neither exists.
[[nodiscard]] platform::ui::RectTransform* ScreenAnimationTarget(
    platform::ObjRef<platform::ui::RectTransform>& rectTransform, const platform::ui::CanvasGroup* canvasGroup);

}  // namespace brevix
