#pragma once

#include "framework/ui/animations/AnimationRuns.h"
#include "framework/ui/animations/IBXScreenAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Scales a rectangle (the authored one, else the screen's own) uniformly
// frame by frame by `scaleCurve` over `time` seconds, the curve not clamped:
// each frame writes the curve at the time reached, then the clock advances;
// a run that is not stopped ends by writing the curve's end value (at once
// when `time` is 0). Reset stops a run where it stands.
class ScaleCurveScreenAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) override;
  void Reset() override;

  float time = 0.0f;
  platform::AnimationCurve scaleCurve;
  bool useUnscaledTime = false;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 private:
  float _timer = 0.0f;
  AnimationRuns _runs;

  static const platform::Registered registration_;
};

}  // namespace brevix
