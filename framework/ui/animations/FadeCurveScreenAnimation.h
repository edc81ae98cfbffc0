#pragma once

#include <vector>

#include "framework/ui/animations/CurveScreenAnimation.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Curve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace brevix {

// Fades the screen frame by frame along `fadeCurve` over `time` seconds,
// writing and then advancing (see CurveScreenAnimation): the canvas group's
// opacity, or, when `images` are given, the alpha of each image instead
// (their colours otherwise kept).
class FadeCurveScreenAnimation final : public CurveScreenAnimation {
 public:
  FadeCurveScreenAnimation() : CurveScreenAnimation(Stepping::WriteThenAdvance) {}

  platform::AnimationCurve fadeCurve;
  std::vector<platform::ObjRef<platform::ui::Image>> images;

 protected:
  [[nodiscard]] bool Prepare(platform::ui::CanvasGroup* canvasGroup) override;
  void Write(float elapsed) override;

 private:
  platform::ObjRef<platform::ui::CanvasGroup> group_;
  platform::Vec4 _imageColor{0.0f};

  static const platform::Registered registration_;
};

}  // namespace brevix
