/*
 * Gives screen effects their frame time and the rectangle they act on.
 */
#include "framework/ui/animations/ScreenAnimationTime.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

float ScreenAnimationFrameTime(const platform::Engine& engine, const platform::Tweens* tweens, bool useUnscaledTime) {
  const float frameTime = engine.GetTime().FrameTime();
  if (useUnscaledTime) return frameTime;
  // A frame of 0.02 s at a time scale of 0.5 advances the effect by 0.01 s.
  return tweens == nullptr ? frameTime : frameTime * tweens->TimeScale();
}

platform::ui::RectTransform* ScreenAnimationTarget(platform::ObjRef<platform::ui::RectTransform>& rectTransform,
                                                   const platform::ui::CanvasGroup* canvasGroup) {
  if (!rectTransform && canvasGroup != nullptr) {
    // Written into the caller's own reference: while that rectangle lives, later calls return it
    // even for another canvas group.
    rectTransform = canvasGroup->GetGameObject().GetBehaviour<platform::ui::RectTransform>();
  }
  return rectTransform.Get();
}

}  // namespace brevix
