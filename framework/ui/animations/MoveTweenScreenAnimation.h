#pragma once

#include <vector>

#include "framework/ui/animations/TweenScreenAnimation.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Moves a rectangle (the authored one, else the screen's own) with the tween
// engine to the local position `endValue` over `time` seconds, after `delay`,
// without snapping.
class MoveTweenScreenAnimation final : public TweenScreenAnimation {
 public:
  platform::Vec3 endValue{0.0f};
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 protected:
  [[nodiscard]] std::vector<platform::Tween> MakeTweens(platform::Tweens& tweens,
                                                        platform::ui::CanvasGroup* canvasGroup) override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
