#pragma once

#include <vector>

#include "framework/ui/animations/TweenScreenAnimation.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"

namespace brevix {

// Fades the screen with the tween engine from the opacity it has when the
// tween begins (after `delay`) to `endValue` over `time` seconds: the canvas
// group's opacity, or, when `images` are given, each image's alpha, one tween
// per image (the run ends with the first of them). The tweens of every run
// stay listed until the next Reset.
class FadeTweenScreenAnimation final : public TweenScreenAnimation {
 public:
  FadeTweenScreenAnimation() : TweenScreenAnimation(true) {}

  float endValue = 0.0f;
  std::vector<platform::ObjRef<platform::ui::Image>> images;

 protected:
  [[nodiscard]] std::vector<platform::Tween> MakeTweens(platform::Tweens& tweens,
                                                        platform::ui::CanvasGroup* canvasGroup) override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
