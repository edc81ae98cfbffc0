/*
 * Runs a tween effect: DoAction gets the tweens from MakeTweens, configures and lists them, then
 * waits on a completion that their kill callbacks finish.
 */
#include "framework/ui/animations/TweenScreenAnimation.h"

#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered TweenScreenAnimation::registration_ =
    platform::Reflect<TweenScreenAnimation>("TweenScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &TweenScreenAnimation::time)
        .Field("delay", &TweenScreenAnimation::delay)
        .Field("easeType", &TweenScreenAnimation::easeType)
        .Field("useUnscaledTime", &TweenScreenAnimation::useUnscaledTime)
        .Register();

platform::Task<> TweenScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup, platform::Tweens* tweens) {
  co_await platform::BindOwner(*this);
  // Comes before MakeTweens, so a missing engine throws even when there is nothing to animate.
  platform::Tweens& engine = RequireScreenTweens(tweens, *this);
  std::vector<platform::Tween> made = MakeTweens(engine, canvasGroup);
  // Nothing to animate: the effect is over at once.
  if (made.empty()) co_return;
  const TweenRunCompletion completion = NewTweenRunCompletion();
  _taskCompleted = completion;
  tweens_ = &engine;
  if (!keepsEndedTweens_) {
    // Drops ended tweens so the list does not grow with every run; those still active stay, as
    // Reset must be able to kill them.
    std::erase_if(_tweens, [&](platform::TweenHandle handle) { return !engine.IsActive(handle); });
  }
  for (platform::Tween& tween : made) {
    _tweens.push_back(ConfigureScreenTween(tween, delay, easeType, useUnscaledTime, completion));
  }
  // Waits on this run's own source, since a newer run replaces the member. With three tweens the
  // first to end resumes here.
  co_await completion->GetTask();
}

void TweenScreenAnimation::Reset() { KillStartedTweens(tweens_, _tweens); }

}  // namespace brevix
