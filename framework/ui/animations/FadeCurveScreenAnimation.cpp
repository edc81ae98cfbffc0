#include "framework/ui/animations/FadeCurveScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/ui/CanvasGroup.h"

namespace brevix {

const platform::Registered FadeCurveScreenAnimation::registration_ =
    platform::Reflect<FadeCurveScreenAnimation>("FadeCurveScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &FadeCurveScreenAnimation::time)
        .Field("fadeCurve", &FadeCurveScreenAnimation::fadeCurve)
        .Field("useUnscaledTime", &FadeCurveScreenAnimation::useUnscaledTime)
        .Field("images", &FadeCurveScreenAnimation::images)
        .Register();

platform::Task<> FadeCurveScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  const AnimationRuns::Run run = _runs.Begin();
  co_await platform::BindOwner(*this);
  const platform::ObjRef<platform::ui::CanvasGroup> group(canvasGroup);
  _timer = 0.0f;
  while (_runs.IsCurrent(run) && _timer < time) {
    Apply(group.Get(), fadeCurve.EvaluateNormalised(_timer, time));
    _timer += ScreenAnimationFrameTime(useUnscaledTime);
    co_await platform::NextFrame();
  }
  if (_runs.IsCurrent(run)) Apply(group.Get(), fadeCurve.EvaluateNormalised(time, time));
}

void FadeCurveScreenAnimation::Reset() {
  _timer = time;
  _runs.StopAll();
}

void FadeCurveScreenAnimation::Apply(platform::ui::CanvasGroup* canvasGroup, float value) {
  if (images.empty()) {
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(value);
    return;
  }
  for (const auto& image : images) {
    platform::ui::Image* target = image.Get();
    if (target == nullptr) continue;
    _imageColor = target->Color();
    _imageColor.a = value;
    target->SetColor(_imageColor);
  }
}

}  // namespace brevix
