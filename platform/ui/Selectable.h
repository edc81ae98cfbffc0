#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

// Base of the controls the player presses: tracks the press and tints the
// target graphic (normal, pressed, disabled). A control that is not
// interactable still catches the pointer (it blocks what is below) but does nothing.
class Selectable : public Behaviour {
 public:
  Selectable() = default;

  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, active and enabled, and no canvas group above says otherwise.
  [[nodiscard]] bool IsInteractable() const;
  // A pointer pressed this control and has not been released yet.
  [[nodiscard]] bool IsPressed() const { return pressCount_ > 0; }

  // The graphic tinted by the control's state; the object's own graphic when none is set.
  [[nodiscard]] Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_.Reset(graphic); }
  [[nodiscard]] Vec4 NormalTint() const { return normalTint_; }
  [[nodiscard]] Vec4 PressedTint() const { return pressedTint_; }
  [[nodiscard]] Vec4 DisabledTint() const { return disabledTint_; }
  void SetTints(Vec4 normal, Vec4 pressed, Vec4 disabled);
  // Writes the tint of the current state into the target graphic.
  void RefreshTint() const;

 protected:
  void BeginPress();
  void EndPress();
  void OnEnable() override;
  void OnDisable() override;
  // Canvas groups above change without telling the control; the look catches up every frame.
  void OnLateUpdate() override;

 private:
  bool interactable_ = true;
  ObjRef<Graphic> targetGraphic_;
  Vec4 normalTint_{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
  int pressCount_ = 0;

  static const Registered registration_;
};

}  // namespace platform::ui
