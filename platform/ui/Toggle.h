#pragma once

#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class ToggleGroup;

// A two-state control: a click flips `isOn` and reports the new value. The
// `graphic` (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Toggle() = default;

  [[nodiscard]] bool IsOn() const { return isOn_; }
  // Changes the state and, when it changed and `notify`, raises OnValueChanged.
  void SetIsOn(bool value, bool notify = true);
  [[nodiscard]] Signal<bool>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  [[nodiscard]] ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void RefreshGraphic() const;

  bool isOn_ = false;
  ObjRef<Graphic> graphic_;
  ObjRef<ToggleGroup> group_;
  Signal<bool> onValueChanged_;

  static const Registered registration_;
};

}  // namespace platform::ui
