/*
 * Runs a curve effect as a coroutine that calls Prepare once and then Write step by step, with a
 * frame between steps.
 */
#include "framework/ui/animations/CurveScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered CurveScreenAnimation::registration_ =
    platform::Reflect<CurveScreenAnimation>("CurveScreenAnimation")
        .Base<platform::Behaviour>()
        .Base<IBXScreenAnimation>()
        .Field("time", &CurveScreenAnimation::time)
        .Field("useUnscaledTime", &CurveScreenAnimation::useUnscaledTime)
        .Register();

platform::Task<> CurveScreenAnimation::DoAction(platform::ui::CanvasGroup* canvasGroup, platform::Tweens* tweens) {
  const AnimationRuns::Run run = _runs.Begin();
  co_await platform::BindOwner(*this);
  if (!Prepare(canvasGroup)) co_return;
  const platform::Engine& engine = GetGameObject().GetEngine();
  // The clock is shared by successive runs: a newer run sets it back to 0, so only the run number
  // tells an older loop to stop.
  _timer = 0.0f;
  if (stepping_ == Stepping::AdvanceThenWrite) {
    // With `time` 1 and frames of 0.4 s this writes at 0.4, 0.8 and 1.2.
    do {
      _timer += ScreenAnimationFrameTime(engine, tweens, useUnscaledTime);
      Write(_timer);
      co_await platform::NextFrame();
    } while (_runs.IsCurrent(run) && _timer < time);
    co_return;
  }
  while (_runs.IsCurrent(run) && _timer < time) {
    Write(_timer);
    _timer += ScreenAnimationFrameTime(engine, tweens, useUnscaledTime);
    co_await platform::NextFrame();
  }
  // With the same numbers the loop above writes at 0, 0.4 and 0.8, so the end is still to be
  // written.
  if (_runs.IsCurrent(run)) Write(time);
}

void CurveScreenAnimation::Reset() {
  _timer = time;
  _runs.StopAll();
}

}  // namespace brevix
