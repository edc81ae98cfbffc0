#pragma once

#include "game/world/player/JoystickView.h"

namespace game {

// A joystick whose base is hidden until a press, then shown under the finger
// until the release.
class FloatingJoystickView final : public JoystickView {
 public:
  FloatingJoystickView() = default;

  void OnPointerDown(const platform::ui::PointerEventData& event) override;
  void OnPointerUp(const platform::ui::PointerEventData& event) override;
  void OnDrag(const platform::ui::PointerEventData& event) override;

 protected:
  void Init() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
