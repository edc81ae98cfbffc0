#pragma once

#include "framework/ui/views/ButtonView.h"

namespace game {

// The selling popup's sell-all button; the popup adds its sale of every row to the button's clicks.
class SellAllResourcesButtonView final : public brevix::ButtonView {
 public:
  [[nodiscard]] platform::ui::Button* GetButton() const { return ButtonControl(); }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
