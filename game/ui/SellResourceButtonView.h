#pragma once

#include "framework/ui/views/ButtonView.h"

namespace game {

// A selling row's sell button; the row adds its sale to the button's clicks.
class SellResourceButtonView final : public brevix::ButtonView {
 public:
  [[nodiscard]] platform::ui::Button* GetButton() const { return ButtonControl(); }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
