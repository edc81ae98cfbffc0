/*
 * Flips a two-state control on click and keeps its check graphic and its group in agreement.
 * SetIsOn is the path for state changes: it stores the state, shows it, has the group turn the
 * others off, and raises the signal last. Membership follows the group reference, joined on
 * creation or in SetGroup and left on destruction or replacement.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

const Registered Toggle::registration_ = Reflect<Toggle>("Toggle")
                                             .Base<Selectable>()
                                             .Field("isOn", &Toggle::isOn_)
                                             .Field("graphic", &Toggle::graphic_)
                                             .Field("group", &Toggle::group_)
                                             .Register();

void Toggle::OnCreated() {
  if (ToggleGroup* group = group_.Get()) {
    group->Join(*this);
    // A toggle authored as on turns off those that joined before it, so the last one created stays
    // on.
    if (isOn_) group->NotifyToggleOn(*this);
  }
  RefreshGraphic();
}

void Toggle::OnDestroyed() {
  if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

void Toggle::SetIsOn(bool value, bool notify) {
  // Also ends the exchange with the group: a toggle that is already off ignores a further request
  // to turn off.
  if (value == isOn_) return;
  isOn_ = value;
  RefreshGraphic();
  if (isOn_) {
    // The others switch off and report before this toggle raises its own signal, so its listeners
    // see the group settled.
    if (ToggleGroup* group = group_.Get()) group->NotifyToggleOn(*this);
  }
  if (notify) onValueChanged_.Raise(isOn_);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_.Reset(graphic);
  RefreshGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  // Must come before the reference is replaced, or the old group would keep listing this toggle.
  if (ToggleGroup* old = group_.Get()) old->Leave(*this);
  group_.Reset(group);
  if (group != nullptr) {
    group->Join(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::RefreshGraphic() const {
  if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerDown(const PointerEventData& /*event*/) {
  if (IsInteractable()) BeginPress();
}

void Toggle::OnPointerUp(const PointerEventData& /*event*/) { EndPress(); }

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  const ToggleGroup* group = group_.Get();
  // In a group that must keep one on, clicking the one that is on changes nothing.
  if (isOn_ && group != nullptr && !group->AllowSwitchOff()) return;
  SetIsOn(!isOn_);
}

}  // namespace platform::ui
