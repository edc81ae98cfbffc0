#pragma once

#include <vector>

#include "framework/ui/animations/TweenScreenAnimation.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Scales a rectangle (the authored one, else the screen's own) with the tween
// engine to the uniform local scale `endValue` over `time` seconds, after
// `delay`.
class ScaleTweenScreenAnimation final : public TweenScreenAnimation {
 public:
  float endValue = 1.0f;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 protected:
  [[nodiscard]] std::vector<platform::Tween> MakeTweens(platform::Tweens& tweens,
                                                        platform::ui::CanvasGroup* canvasGroup) override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
