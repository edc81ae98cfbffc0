#pragma once

#include <span>
#include <vector>

#include "framework/ui/animations/IBXScreenAnimation.h"
#include "framework/ui/animations/TweenRun.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Tweens;
}

namespace brevix {

// Base of the screen effects run by the tween engine. A run starts the
// effect's tweens (after `delay`, over `time` seconds, with `easeType`, on
// scaled or unscaled time) and ends when the first of them ends; with nothing
// to animate it ends at once. Reset kills the tweens the effect started,
// completing them: they jump to their end and the run finishes.
class TweenScreenAnimation : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup, platform::Tweens* tweens) final;
  void Reset() final;

  // The tweens started since the last Reset (ended ones too, when the effect keeps them).
  [[nodiscard]] std::span<const platform::TweenHandle> StartedTweens() const { return _tweens; }

  float time = 0.0f;
  float delay = 0.0f;
  platform::Ease easeType = platform::Ease::Unset;
  bool useUnscaledTime = false;

 protected:
  // Whether the tweens of earlier runs stay listed until the next Reset.
  explicit TweenScreenAnimation(bool keepsEndedTweens = false) : keepsEndedTweens_(keepsEndedTweens) {}

  // The run's tweens, made on `tweens`; the base applies the shared settings.
  [[nodiscard]] virtual std::vector<platform::Tween> MakeTweens(platform::Tweens& tweens,
                                                                platform::ui::CanvasGroup* canvasGroup) = 0;

 private:
  std::vector<platform::TweenHandle> _tweens;
  // The engine the listed tweens run on: the one the latest run was handed.
  platform::Tweens* tweens_ = nullptr;
  TweenRunCompletion _taskCompleted = NewTweenRunCompletion();
  bool keepsEndedTweens_;

  static const platform::Registered registration_;
};

}  // namespace brevix
