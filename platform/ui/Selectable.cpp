/*
 * Keeps a target graphic's tint in step with a control's state. Derived controls report presses
 * through BeginPress and EndPress, which move a counter, and every change ends in RefreshTint,
 * which picks one of three tints. The late update repeats this each frame.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

const Registered Selectable::registration_ = Reflect<Selectable>("Selectable")
                                                 .Base<Behaviour>()
                                                 .Field("interactable", &Selectable::interactable_)
                                                 .Field("targetGraphic", &Selectable::targetGraphic_)
                                                 .Field("normalColor", &Selectable::normalTint_)
                                                 .Field("pressedColor", &Selectable::pressedTint_)
                                                 .Field("disabledColor", &Selectable::disabledTint_)
                                                 .Register();

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  // A graphic that was set wins; the lookup on the owner is the fallback when the reference yields
  // null.
  if (Graphic* graphic = targetGraphic_.Get()) return graphic;
  return HasOwner() ? GetGameObject().GetBehaviour<Graphic>() : nullptr;
}

void Selectable::SetTints(Vec4 normal, Vec4 pressed, Vec4 disabled) {
  normalTint_ = normal;
  pressedTint_ = pressed;
  disabledTint_ = disabled;
  RefreshTint();
}

void Selectable::RefreshTint() const {
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  // Tested before the press, so a control that is barred while held shows the disabled tint.
  if (!IsInteractable()) {
    graphic->SetTint(disabledTint_);
  } else {
    graphic->SetTint(IsPressed() ? pressedTint_ : normalTint_);
  }
}

void Selectable::BeginPress() {
  ++pressCount_;
  RefreshTint();
}

void Selectable::EndPress() {
  // Stops at zero, since a release can arrive without a counted press, as when the control was not
  // interactable or was disabled in between.
  if (pressCount_ > 0) --pressCount_;
  RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  pressCount_ = 0;
  // Writes the normal tint directly: RefreshTint would choose the disabled one here if the control
  // already counts as inactive.
  if (Graphic* graphic = TargetGraphic()) graphic->SetTint(normalTint_);
}

void Selectable::OnLateUpdate() { RefreshTint(); }

}  // namespace platform::ui
