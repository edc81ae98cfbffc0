#pragma once

#include "platform/core/Reflect.h"
#include "platform/core/Task.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace platform::ui {
class CanvasGroup;
}  // namespace platform::ui

namespace brevix {

// One effect of a screen's show or close: a behaviour authored on the screen
// (or beside it) and listed by the screen's animation view. One object serves
// one list slot and is reused for every run.
//
// A run started while an earlier one is still going supersedes it: the
// earlier run stops where it is and its task finishes, and nothing left over
// from it can end the newer run.
//
// Whoever plays an effect hands it the tween engine of the screen's game (the
// screen view takes it from its container): tween effects run on it, curve
// effects read its time scale. An effect never asks for the engine that lives now.
class IBXScreenAnimation {
 public:
  virtual ~IBXScreenAnimation() = default;

  // Starts the effect for the screen whose canvas group is given, on `tweens`
  // (none when the screen has no tween engine); the task finishes when the effect ends.
  virtual platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup, platform::Tweens* tweens) = 0;
  // Ends a running effect; its task then finishes.
  virtual void Reset() = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
