#pragma once

#include "framework/ui/animations/CurveScreenAnimation.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Scales a rectangle (the authored one, else the screen's own) uniformly
// frame by frame by `scaleCurve` over `time` seconds, the curve not clamped,
// writing and then advancing (see CurveScreenAnimation).
class ScaleCurveScreenAnimation final : public CurveScreenAnimation {
 public:
  ScaleCurveScreenAnimation() : CurveScreenAnimation(Stepping::WriteThenAdvance) {}

  platform::AnimationCurve scaleCurve;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 protected:
  [[nodiscard]] bool Prepare(platform::ui::CanvasGroup* canvasGroup) override;
  void Write(float elapsed) override;

 private:
  platform::ObjRef<platform::ui::RectTransform> target_;

  static const platform::Registered registration_;
};

}  // namespace brevix
