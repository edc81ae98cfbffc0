#include "framework/ui/animations/MoveTweenScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered MoveTweenScreenAnimation::registration_ =
    platform::Reflect<MoveTweenScreenAnimation>("MoveTweenScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &MoveTweenScreenAnimation::time)
        .Field("delay", &MoveTweenScreenAnimation::delay)
        .Field("endValue", &MoveTweenScreenAnimation::endValue)
        .Field("easeType", &MoveTweenScreenAnimation::easeType)
        .Field("useUnscaledTime", &MoveTweenScreenAnimation::useUnscaledTime)
        .Field("rectTransform", &MoveTweenScreenAnimation::rectTransform)
        .Register();

platform::Task<> MoveTweenScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  co_await platform::BindOwner(*this);
  platform::Tweens& tweens = ScreenAnimationTweens();
  platform::ui::RectTransform* target = ScreenAnimationTarget(rectTransform, canvasGroup);
  if (target == nullptr) co_return;
  const TweenRunCompletion completion = NewTweenRunCompletion();
  _taskCompleted = completion;
  std::erase_if(_tweens, [&](platform::TweenHandle handle) { return !tweens.IsActive(handle); });
  _tweens.push_back(ConfigureScreenTween(tweens.LocalMove(target->GetTransform(), endValue, time).SetSnapping(false),
                                         delay, easeType, useUnscaledTime, completion));
  co_await completion->GetTask();
}

void MoveTweenScreenAnimation::Reset() { KillStartedTweens(_tweens); }

}  // namespace brevix
