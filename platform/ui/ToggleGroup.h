#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace platform::ui {

class Toggle;

// Keeps at most one of its toggles on; with `allowSwitchOff` false, the one
// that is on cannot be clicked off.
class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;

  [[nodiscard]] bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  // The toggles that name this group, active or not, in the order they joined.
  [[nodiscard]] std::vector<Toggle*> Toggles() const;
  [[nodiscard]] bool AnyTogglesOn() const;
  // Turns off every other toggle of the group (each reports its change).
  void NotifyToggleOn(const Toggle& toggle);

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(const Toggle& toggle);

  bool allowSwitchOff_ = false;
  std::vector<ObjRef<Toggle>> toggles_;

  static const Registered registration_;
};

}  // namespace platform::ui
