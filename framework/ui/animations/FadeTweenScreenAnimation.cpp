#include "framework/ui/animations/FadeTweenScreenAnimation.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace brevix {

const platform::Registered FadeTweenScreenAnimation::registration_ =
    platform::Reflect<FadeTweenScreenAnimation>("FadeTweenScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &FadeTweenScreenAnimation::time)
        .Field("delay", &FadeTweenScreenAnimation::delay)
        .Field("endValue", &FadeTweenScreenAnimation::endValue)
        .Field("easeType", &FadeTweenScreenAnimation::easeType)
        .Field("useUnscaledTime", &FadeTweenScreenAnimation::useUnscaledTime)
        .Field("images", &FadeTweenScreenAnimation::images)
        .Register();

platform::Task<> FadeTweenScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup) {
  co_await platform::BindOwner(*this);
  platform::Tweens& tweens = ScreenAnimationTweens();
  const TweenRunCompletion completion = NewTweenRunCompletion();
  _taskCompleted = completion;
  bool started = false;
  auto start = [&](platform::Tween tween) {
    _tween.push_back(ConfigureScreenTween(tween, delay, easeType, useUnscaledTime, completion));
    started = true;
  };
  if (images.empty()) {
    if (canvasGroup != nullptr) {
      start(tweens.To(*canvasGroup, &platform::ui::CanvasGroup::Alpha, &platform::ui::CanvasGroup::SetAlpha, endValue,
                      time));
    }
  } else {
    for (const auto& image : images) {
      if (platform::ui::Graphic* graphic = image.Get()) {
        start(tweens.To(*graphic, &platform::ui::Graphic::Alpha, &platform::ui::Graphic::SetAlpha, endValue, time));
      }
    }
  }
  // Nothing to fade: the effect is over at once.
  if (!started) co_return;
  co_await completion->GetTask();
}

void FadeTweenScreenAnimation::Reset() { KillStartedTweens(_tween); }

}  // namespace brevix
