/*
 * Finds the rectangle and its start position once per run, then places it by the curve's share at
 * each step.
 */
#include "framework/ui/animations/MoveCurveScreenAnimation.h"

#include <algorithm>

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/core/Transform.h"

namespace brevix {

const platform::Registered MoveCurveScreenAnimation::registration_ =
    platform::Reflect<MoveCurveScreenAnimation>("MoveCurveScreenAnimation")
        .Base<CurveScreenAnimation>()
        .Field("endValue", &MoveCurveScreenAnimation::endValue)
        .Field("moveCurve", &MoveCurveScreenAnimation::moveCurve)
        .Field("rectTransform", &MoveCurveScreenAnimation::rectTransform)
        .Register();

bool MoveCurveScreenAnimation::Prepare(platform::ui::CanvasGroup* canvasGroup) {
  target_.Reset(ScreenAnimationTarget(rectTransform, canvasGroup));
  if (!target_) return false;
  // Taken anew for each run, so a run that follows a stopped one sets out from where the rectangle
  // was left.
  _startPosition = target_->GetTransform().LocalPosition();
  return true;
}

void MoveCurveScreenAnimation::Write(float elapsed) {
  // From x 100 to an `endValue` of 0, a share of 0.25 gives 75; a curve value of 1.2 counts as 1
  // and cannot overshoot.
  const float share = std::clamp(moveCurve.EvaluateNormalised(elapsed, time), 0.0f, 1.0f);
  if (platform::ui::RectTransform* rect = target_.Get()) {
    rect->GetTransform().SetLocalPosition(_startPosition + (endValue - _startPosition) * share);
  }
}

}  // namespace brevix
