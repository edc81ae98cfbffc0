#include "framework/ui/animations/MoveCurveScreenAnimation.h"

#include <algorithm>

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/core/Transform.h"

namespace brevix {

const platform::Registered MoveCurveScreenAnimation::registration_ =
    platform::Reflect<MoveCurveScreenAnimation>("MoveCurveScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &MoveCurveScreenAnimation::time)
        .Field("endValue", &MoveCurveScreenAnimation::endValue)
        .Field("moveCurve", &MoveCurveScreenAnimation::moveCurve)
        .Field("useUnscaledTime", &MoveCurveScreenAnimation::useUnscaledTime)
        .Field("rectTransform", &MoveCurveScreenAnimation::rectTransform)
        .Register();

platform::Task<> MoveCurveScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  const AnimationRuns::Run run = _runs.Begin();
  co_await platform::BindOwner(*this);
  const platform::ObjRef<platform::ui::RectTransform> target(ScreenAnimationTarget(rectTransform, canvasGroup));
  if (!target) co_return;
  _startPosition = target->GetTransform().LocalPosition();
  _timer = 0.0f;
  do {
    _timer += ScreenAnimationFrameTime(useUnscaledTime);
    const float share = std::clamp(moveCurve.EvaluateNormalised(_timer, time), 0.0f, 1.0f);
    if (platform::ui::RectTransform* rect = target.Get()) {
      rect->GetTransform().SetLocalPosition(_startPosition + (endValue - _startPosition) * share);
    }
    co_await platform::NextFrame();
  } while (_runs.IsCurrent(run) && _timer < time);
}

void MoveCurveScreenAnimation::Reset() {
  _timer = time;
  _runs.StopAll();
}

}  // namespace brevix
