#pragma once

#include <memory>
#include <vector>

#include "platform/core/Task.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace platform {
class Behaviour;
class Tweens;
}  // namespace platform

namespace brevix {

// The completion source of one run of a tween effect. Each of the run's
// tweens holds the run's own source, so a tween left over from an earlier
// run can only finish that earlier run. Finishing twice does nothing.
using TweenRunCompletion = std::shared_ptr<platform::CompletionSource<>>;

[[nodiscard]] inline TweenRunCompletion NewTweenRunCompletion() {
  return std::make_shared<platform::CompletionSource<>>();
}

// The tween engine `effect` was handed for its run; throws std::logic_error
// naming the effect when it was handed none.
[[nodiscard]] platform::Tweens& RequireScreenTweens(platform::Tweens* tweens, const platform::Behaviour& effect);

// Applies the settings every tween effect shares, and finishes `completion`
// when the tween ends, by completing or by being killed.
platform::Tween ConfigureScreenTween(platform::Tween tween, float delay, platform::Ease ease, bool useUnscaledTime,
                                     const TweenRunCompletion& completion);

// An effect's Reset: kills, completing them, the tweens it started on
// `tweens` (none: there is nothing to kill), and forgets them.
void KillStartedTweens(platform::Tweens* tweens, std::vector<platform::TweenHandle>& started);

}  // namespace brevix
