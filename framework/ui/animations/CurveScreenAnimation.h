#pragma once

#include "framework/ui/animations/AnimationRuns.h"
#include "framework/ui/animations/IBXScreenAnimation.h"
#include "platform/core/Behaviour.h"

namespace brevix {

// Base of the screen effects that step a curve frame by frame over `time`
// seconds, on scaled or unscaled time. A run first lets the effect find what
// it animates (none: the run ends at once), then steps its clock from 0 until
// it reaches `time` or a newer run or Reset stops it. Reset stops a run where
// it stands.
//
// Effects step in one of two orders. WriteThenAdvance writes the curve at the
// time reached, then advances the clock; a run that is not stopped ends by
// writing the curve's end value (at once when `time` is 0). AdvanceThenWrite
// advances first, then writes at the time reached, so the first step is
// always written and the last one reads the curve at or past its end; with
// `time` 0 exactly one step is written.
class CurveScreenAnimation : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup, platform::Tweens* tweens) final;
  void Reset() final;

  float time = 0.0f;
  bool useUnscaledTime = false;

 protected:
  enum class Stepping { WriteThenAdvance, AdvanceThenWrite };

  explicit CurveScreenAnimation(Stepping stepping) : stepping_(stepping) {}

  // Finds what the run animates and takes its start values; false: nothing to animate.
  [[nodiscard]] virtual bool Prepare(platform::ui::CanvasGroup* canvasGroup) = 0;
  // Writes the effect at `elapsed` seconds of the run.
  virtual void Write(float elapsed) = 0;

 private:
  float _timer = 0.0f;
  AnimationRuns _runs;
  Stepping stepping_;

  static const platform::Registered registration_;
};

}  // namespace brevix
