/*
 * Extends the joystick with a base that is placed at the press, hidden on release and pulled along
 * when the pointer goes beyond the move threshold. The input service holds that threshold between
 * Init and HandleInput.
 */
#include "game/world/player/DynamicJoystickView.h"

namespace game {

const platform::Registered DynamicJoystickView::registration_ =
    platform::Reflect<DynamicJoystickView>("DynamicJoystickView")
        .Base<JoystickView>()
        .Field("moveThreshold", &DynamicJoystickView::moveThreshold)
        .Register();

void DynamicJoystickView::Init() {
  if (inputService != nullptr) inputService->SetMoveThreshold(moveThreshold);
  JoystickView::Init();
  // Hiding follows the base class setup, so the joystick starts out hidden.
  HideBase();
}

void DynamicJoystickView::OnPointerDown(const platform::ui::PointerEventData& event) { PlaceBaseUnderPointer(event); }

void DynamicJoystickView::OnDrag(const platform::ui::PointerEventData& event) {
  ShowBaseWhileDragging();
  JoystickView::OnDrag(event);
}

void DynamicJoystickView::OnPointerUp(const platform::ui::PointerEventData& event) {
  HideBase();
  JoystickView::OnPointerUp(event);
}

void DynamicJoystickView::HandleInput(float magnitude, platform::Vec2 normalized, platform::Vec2 radius) {
  if (inputService == nullptr || !inputService->IsActive()) return;
  const float threshold = inputService->MoveThreshold();
  if (threshold < magnitude && background) {
    // Only the excess moves the base: magnitude 1.5, threshold 1 and radius 100 shift it 50 units
    // along the drag.
    background->SetAnchoredPosition(background->AnchoredPosition() + normalized * (magnitude - threshold) * radius);
  }
  JoystickView::HandleInput(magnitude, normalized, radius);
}

}  // namespace game
