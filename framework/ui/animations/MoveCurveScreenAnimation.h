#pragma once

#include "framework/ui/animations/AnimationRuns.h"
#include "framework/ui/animations/IBXScreenAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Moves a rectangle (the authored one, else the screen's own) frame by frame
// from where it stands to the local position `endValue` over `time` seconds:
// each frame the clock advances first, then the position takes the share
// `moveCurve` gives (clamped to [0, 1]) at the time reached. So the first
// step is always applied and the last one reads the curve at its end; with
// `time` 0 exactly one step is applied. Reset stops a run where it stands.
class MoveCurveScreenAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) override;
  void Reset() override;

  float time = 0.0f;
  platform::Vec3 endValue{0.0f};
  platform::AnimationCurve moveCurve;
  bool useUnscaledTime = false;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 private:
  platform::Vec3 _startPosition{0.0f};
  float _timer = 0.0f;
  AnimationRuns _runs;

  static const platform::Registered registration_;
};

}  // namespace brevix
