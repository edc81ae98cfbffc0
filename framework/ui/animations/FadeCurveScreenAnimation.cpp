/*
 * Writes the fade curve's value at each step as alpha, to the canvas group or to the listed
 * images.
 */
#include "framework/ui/animations/FadeCurveScreenAnimation.h"

namespace brevix {

const platform::Registered FadeCurveScreenAnimation::registration_ =
    platform::Reflect<FadeCurveScreenAnimation>("FadeCurveScreenAnimation")
        .Base<CurveScreenAnimation>()
        .Field("fadeCurve", &FadeCurveScreenAnimation::fadeCurve)
        .Field("images", &FadeCurveScreenAnimation::images)
        .Register();

bool FadeCurveScreenAnimation::Prepare(platform::ui::CanvasGroup* canvasGroup) {
  // Images are faded even without a group; only the group itself needs one.
  group_.Reset(canvasGroup);
  // With nothing to fade the run still lasts its `time`, writing nothing.
  return true;
}

void FadeCurveScreenAnimation::Write(float elapsed) {
  const float value = fadeCurve.EvaluateNormalised(elapsed, time);
  if (images.empty()) {
    if (platform::ui::CanvasGroup* group = group_.Get()) group->SetAlpha(value);
    return;
  }
  for (const auto& image : images) {
    platform::ui::Image* target = image.Get();
    // An image that is gone is passed over and the others go on fading.
    if (target == nullptr) continue;
    // Read anew at each step, so a tint changed during the fade is kept.
    _imageColor = target->Color();
    _imageColor.a = value;
    target->SetColor(_imageColor);
  }
}

}  // namespace brevix
