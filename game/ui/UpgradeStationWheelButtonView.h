#pragma once

#include "framework/ui/views/ButtonView.h"

namespace game {

// A button placed on a station's wheel; its clicks reach the screen service
// under its key and nothing more.
class UpgradeStationWheelButtonView final : public brevix::ButtonView {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
