#include "framework/ui/animations/TweenRun.h"

#include <stdexcept>
#include <utility>

#include "platform/tween/Tweens.h"

namespace brevix {

platform::Tweens& ScreenAnimationTweens() {
  platform::Tweens* tweens = platform::Tweens::TryCurrent();
  if (tweens == nullptr) throw std::logic_error("A screen tween animation ran without a tween engine");
  return *tweens;
}

platform::Tween ConfigureScreenTween(platform::Tween tween, float delay, platform::Ease ease, bool useUnscaledTime,
                                     const TweenRunCompletion& completion) {
  // Killed without completing (by someone else) still ends the effect, so the run never hangs.
  return tween.SetEase(ease)
      .SetDelay(delay)
      .SetUpdate(useUnscaledTime ? platform::UpdateTime::Unscaled : platform::UpdateTime::Scaled)
      .OnKill([completion] { completion->SetResult(); });
}

void KillStartedTweens(std::vector<platform::TweenHandle>& started) {
  platform::Tweens* tweens = platform::Tweens::TryCurrent();
  const std::vector<platform::TweenHandle> handles = std::exchange(started, {});
  if (tweens == nullptr) return;
  for (const platform::TweenHandle handle : handles) tweens->Kill(handle, true);
}

}  // namespace brevix
