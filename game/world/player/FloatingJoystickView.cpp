/*
 * Places the base under the finger on a press and hides it at start and on release. The base class
 * does the rest: its drag handling produces the input and its release handling clears it.
 */
#include "game/world/player/FloatingJoystickView.h"

namespace game {

const platform::Registered FloatingJoystickView::registration_ =
    platform::Reflect<FloatingJoystickView>("FloatingJoystickView").Base<JoystickView>().Register();

void FloatingJoystickView::Init() {
  JoystickView::Init();
  HideBase();
}

void FloatingJoystickView::OnPointerDown(const platform::ui::PointerEventData& event) { PlaceBaseUnderPointer(event); }

void FloatingJoystickView::OnDrag(const platform::ui::PointerEventData& event) {
  ShowBaseWhileDragging();
  JoystickView::OnDrag(event);
}

void FloatingJoystickView::OnPointerUp(const platform::ui::PointerEventData& event) {
  HideBase();
  JoystickView::OnPointerUp(event);
}

}  // namespace game
