/*
 * Looks up the rectangle once per run and sets its local scale from the curve at each step.
 */
#include "framework/ui/animations/ScaleCurveScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/core/Transform.h"

namespace brevix {

const platform::Registered ScaleCurveScreenAnimation::registration_ =
    platform::Reflect<ScaleCurveScreenAnimation>("ScaleCurveScreenAnimation")
        .Base<CurveScreenAnimation>()
        .Field("scaleCurve", &ScaleCurveScreenAnimation::scaleCurve)
        .Field("rectTransform", &ScaleCurveScreenAnimation::rectTransform)
        .Register();

bool ScaleCurveScreenAnimation::Prepare(platform::ui::CanvasGroup* canvasGroup) {
  target_.Reset(ScreenAnimationTarget(rectTransform, canvasGroup));
  // False ends the run in DoAction before any step is written.
  return static_cast<bool>(target_);
}

void ScaleCurveScreenAnimation::Write(float elapsed) {
  // Checked at each step, because the rectangle may go away between frames; the run then goes on
  // without writing.
  if (platform::ui::RectTransform* rect = target_.Get()) {
    rect->GetTransform().SetLocalScale(platform::Vec3(scaleCurve.EvaluateNormalised(elapsed, time)));
  }
}

}  // namespace brevix
