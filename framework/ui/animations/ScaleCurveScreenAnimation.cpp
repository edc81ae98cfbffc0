#include "framework/ui/animations/ScaleCurveScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/core/Transform.h"

namespace brevix {

const platform::Registered ScaleCurveScreenAnimation::registration_ =
    platform::Reflect<ScaleCurveScreenAnimation>("ScaleCurveScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &ScaleCurveScreenAnimation::time)
        .Field("scaleCurve", &ScaleCurveScreenAnimation::scaleCurve)
        .Field("useUnscaledTime", &ScaleCurveScreenAnimation::useUnscaledTime)
        .Field("rectTransform", &ScaleCurveScreenAnimation::rectTransform)
        .Register();

namespace {

void SetUniformScale(const platform::ObjRef<platform::ui::RectTransform>& target, float scale) {
  if (platform::ui::RectTransform* rect = target.Get()) rect->GetTransform().SetLocalScale(platform::Vec3(scale));
}

}  // namespace

platform::Task<> ScaleCurveScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  const AnimationRuns::Run run = _runs.Begin();
  co_await platform::BindOwner(*this);
  const platform::ObjRef<platform::ui::RectTransform> target(ScreenAnimationTarget(rectTransform, canvasGroup));
  if (!target) co_return;
  _timer = 0.0f;
  while (_runs.IsCurrent(run) && _timer < time) {
    SetUniformScale(target, scaleCurve.EvaluateNormalised(_timer, time));
    _timer += ScreenAnimationFrameTime(useUnscaledTime);
    co_await platform::NextFrame();
  }
  if (_runs.IsCurrent(run)) SetUniformScale(target, scaleCurve.EvaluateNormalised(time, time));
}

void ScaleCurveScreenAnimation::Reset() {
  _timer = time;
  _runs.StopAll();
}

}  // namespace brevix
