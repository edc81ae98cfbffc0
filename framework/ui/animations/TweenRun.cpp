/*
 * Holds the steps tween effects share: checking the engine, configuring each tween so that its end
 * finishes the run, and killing what was started.
 */
#include "framework/ui/animations/TweenRun.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace brevix {

platform::Tweens& RequireScreenTweens(platform::Tweens* tweens, const platform::Behaviour& effect) {
  if (tweens != nullptr) return *tweens;
  // The game object is asked for its name only when the effect has an owner.
  const std::string owner = effect.HasOwner() ? " on '" + effect.GetGameObject().Name() + "'" : std::string();
  throw std::logic_error("The screen tween animation" + owner +
                         " was played without a tween engine: its screen view was handed none");
}

// The kill callback holds its own share of `completion`, so the source lives on when the effect
// turns to a newer run's.
platform::Tween ConfigureScreenTween(platform::Tween tween, float delay, platform::Ease ease, bool useUnscaledTime,
                                     const TweenRunCompletion& completion) {
  // Killed without completing (by someone else) still ends the effect, so the run never hangs.
  return tween.SetEase(ease)
      .SetDelay(delay)
      .SetUpdate(useUnscaledTime ? platform::UpdateTime::Unscaled : platform::UpdateTime::Scaled)
      .OnKill([completion] { completion->SetResult(); });
}

void KillStartedTweens(platform::Tweens* tweens, std::vector<platform::TweenHandle>& started) {
  // The list is emptied before the first kill, as kill callbacks may resume code that starts new
  // tweens: those stay listed and do not disturb this loop.
  const std::vector<platform::TweenHandle> handles = std::exchange(started, {});
  if (tweens == nullptr) return;
  for (const platform::TweenHandle handle : handles) tweens->Kill(handle, true);
}

}  // namespace brevix
