#pragma once

#include <span>
#include <vector>

#include "framework/ui/animations/IBXScreenAnimation.h"
#include "framework/ui/animations/TweenRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Moves a rectangle (the authored one, else the screen's own) with the tween
// engine to the local position `endValue` over `time` seconds, after `delay`,
// without snapping. Reset kills the tweens this effect started, completing
// them: the rectangle jumps to `endValue` and the run finishes.
class MoveTweenScreenAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) override;
  void Reset() override;

  [[nodiscard]] std::span<const platform::TweenHandle> StartedTweens() const { return _tweens; }

  float time = 0.0f;
  float delay = 0.0f;
  platform::Vec3 endValue{0.0f};
  platform::Ease easeType = platform::Ease::Unset;
  bool useUnscaledTime = false;
  platform::ObjRef<platform::ui::RectTransform> rectTransform;

 private:
  std::vector<platform::TweenHandle> _tweens;
  TweenRunCompletion _taskCompleted = NewTweenRunCompletion();

  static const platform::Registered registration_;
};

}  // namespace brevix
