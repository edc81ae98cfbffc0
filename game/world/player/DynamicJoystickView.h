#pragma once

#include "game/world/player/JoystickView.h"

namespace game {

// A floating joystick whose base also follows the finger: a drag beyond
// `moveThreshold` base radii pulls the base along by the excess.
class DynamicJoystickView final : public JoystickView {
 public:
  DynamicJoystickView() = default;

  // Authored.
  float moveThreshold = 1.0f;

  void OnPointerDown(const platform::ui::PointerEventData& event) override;
  void OnPointerUp(const platform::ui::PointerEventData& event) override;
  void OnDrag(const platform::ui::PointerEventData& event) override;

 protected:
  void Init() override;
  // The event's magnitude is not measured again after the base moves: the next drag measures from the new place.
  void HandleInput(float magnitude, platform::Vec2 normalized, platform::Vec2 radius) override;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
