#pragma once

#include <span>
#include <vector>

#include "framework/ui/animations/IBXScreenAnimation.h"
#include "framework/ui/animations/TweenRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"

namespace brevix {

// Fades the screen with the tween engine from the opacity it has when the
// tween begins (after `delay`) to `endValue` over `time` seconds: the canvas
// group's opacity, or, when `images` are given, each image's alpha, one tween
// per image (the run ends with the first of them). Reset kills the running
// tweens, completing them: they jump to their end and the run finishes.
// The tweens of every run stay listed until the next Reset.
class FadeTweenScreenAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) override;
  void Reset() override;

  // The tweens started since the last Reset, ended ones included.
  [[nodiscard]] std::span<const platform::TweenHandle> StartedTweens() const { return _tween; }

  float time = 0.0f;
  float delay = 0.0f;
  float endValue = 0.0f;
  platform::Ease easeType = platform::Ease::Unset;
  bool useUnscaledTime = false;
  std::vector<platform::ObjRef<platform::ui::Image>> images;

 private:
  std::vector<platform::TweenHandle> _tween;
  TweenRunCompletion _taskCompleted = NewTweenRunCompletion();

  static const platform::Registered registration_;
};

}  // namespace brevix
