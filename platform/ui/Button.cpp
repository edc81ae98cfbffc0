/*
 * Turns pointer clicks and direct presses into a click signal, raised only while the button is
 * interactable, whereas releasing the pointer always ends the press.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

const Registered Button::registration_ = Reflect<Button>("Button").Base<Selectable>().Register();

void Button::Press() {
  if (IsInteractable()) onClick_.Raise();
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
  if (IsInteractable()) BeginPress();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) { EndPress(); }

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace platform::ui
