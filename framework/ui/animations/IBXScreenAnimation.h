#pragma once

#include "platform/core/Reflect.h"
#include "platform/core/Task.h"

namespace platform::ui {
class CanvasGroup;
}

namespace brevix {

// One effect of a screen's show or close: a behaviour authored on the screen
// (or beside it) and listed by the screen's animation view. One object serves
// one list slot and is reused for every run.
//
// A run started while an earlier one is still going supersedes it: the
// earlier run stops where it is and its task finishes, and nothing left over
// from it can end the newer run.
class IBXScreenAnimation {
 public:
  virtual ~IBXScreenAnimation() = default;

  // Starts the effect for the screen whose canvas group is given; the task finishes when the effect ends.
  virtual platform::Task<> DoAction(platform::ui::CanvasGroup* canvasGroup) = 0;
  // Ends a running effect; its task then finishes.
  virtual void Reset() = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
