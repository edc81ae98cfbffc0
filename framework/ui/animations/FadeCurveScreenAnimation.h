#pragma once

#include <vector>

#include "framework/ui/animations/AnimationRuns.h"
#include "framework/ui/animations/IBXScreenAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/Image.h"

namespace brevix {

// Fades the screen frame by frame along `fadeCurve` over `time` seconds: the
// canvas group's opacity, or, when `images` are given, the alpha of each
// image instead (their colours otherwise kept). Each frame writes the curve
// at the time reached, then the clock advances; a run that is not stopped
// ends by writing the curve's end value (at once when `time` is 0).
// Reset stops a run where it stands.
class FadeCurveScreenAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) override;
  void Reset() override;

  float time = 0.0f;
  platform::AnimationCurve fadeCurve;
  bool useUnscaledTime = false;
  std::vector<platform::ObjRef<platform::ui::Image>> images;

 private:
  void Apply(platform::ui::CanvasGroup* canvasGroup, float value);

  float _timer = 0.0f;
  platform::Vec4 _imageColor{0.0f};
  AnimationRuns _runs;

  static const platform::Registered registration_;
};

}  // namespace brevix
