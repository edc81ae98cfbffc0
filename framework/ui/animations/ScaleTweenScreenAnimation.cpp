#include "framework/ui/animations/ScaleTweenScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered ScaleTweenScreenAnimation::registration_ =
    platform::Reflect<ScaleTweenScreenAnimation>("ScaleTweenScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &ScaleTweenScreenAnimation::time)
        .Field("delay", &ScaleTweenScreenAnimation::delay)
        .Field("endValue", &ScaleTweenScreenAnimation::endValue)
        .Field("easeType", &ScaleTweenScreenAnimation::easeType)
        .Field("useUnscaledTime", &ScaleTweenScreenAnimation::useUnscaledTime)
        .Field("rectTransform", &ScaleTweenScreenAnimation::rectTransform)
        .Register();

platform::Task<> ScaleTweenScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  co_await platform::BindOwner(*this);
  platform::Tweens& tweens = ScreenAnimationTweens();
  platform::ui::RectTransform* target = ScreenAnimationTarget(rectTransform, canvasGroup);
  if (target == nullptr) co_return;
  const TweenRunCompletion completion = NewTweenRunCompletion();
  _taskCompleted = completion;
  std::erase_if(_tweens, [&](platform::TweenHandle handle) { return !tweens.IsActive(handle); });
  _tweens.push_back(ConfigureScreenTween(tweens.Scale(target->GetTransform(), endValue, time), delay, easeType,
                                         useUnscaledTime, completion));
  co_await completion->GetTask();
}

void ScaleTweenScreenAnimation::Reset() { KillStartedTweens(_tweens); }

}  // namespace brevix
