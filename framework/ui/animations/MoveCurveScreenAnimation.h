#pragma once

#include "framework/ui/animations/CurveScreenAnimation.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Moves a rectangle (the authored one, else the screen's own) frame by frame
// from where it stands to the local position `endValue` over `time` seconds,
// advancing and then writing (see CurveScreenAnimation): the position takes
// the share `moveCurve` gives (clamped to [0, 1]) at the time reached.
class MoveCurveScreenAnimation final : public CurveScreenAnimation {
 public:
  MoveCurveScreenAnimation() : CurveScreenAnimation(Stepping::AdvanceThenWrite) {}

  platform::Vec3 endValue{0.0f};
  platform::AnimationCurve moveCurve;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 protected:
  [[nodiscard]] bool Prepare(platform::ui::CanvasGroup* canvasGroup) override;
  void Write(float elapsed) override;

 private:
  platform::ObjRef<platform::ui::RectTransform> target_;
  platform::Vec3 _startPosition{0.0f};

  static const platform::Registered registration_;
};

}  // namespace brevix
