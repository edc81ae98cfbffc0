#pragma once

#include "framework/ui/views/ScreenView.h"

namespace brevix {

// A screen that starts hidden unless authored otherwise. A popup that starts
// visible reports its screen shown, so the service's state matches what the
// player sees.
class PopUpView : public ScreenView {
 protected:
  void Init() override;

  bool hideByDefault = true;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
