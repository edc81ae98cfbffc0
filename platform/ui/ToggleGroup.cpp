/*
 * Tracks member toggles by reference and turns the rest off when one reports that it is on.
 * Toggles call Join, Leave and NotifyToggleOn themselves; entries whose toggle is gone are skipped
 * on reading and erased at the next Join or Leave.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform::ui {

const Registered ToggleGroup::registration_ = Reflect<ToggleGroup>("ToggleGroup")
                                                  .Base<Behaviour>()
                                                  .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_)
                                                  .Register();

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> toggles;
  for (const ObjRef<Toggle>& toggle : toggles_) {
    if (Toggle* live = toggle.Get()) toggles.push_back(live);
  }
  return toggles;
}

bool ToggleGroup::AnyTogglesOn() const {
  const auto toggles = Toggles();
  return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
  // Walks a copy of the list, because SetIsOn raises signals whose listeners may make toggles join
  // or leave.
  for (Toggle* other : Toggles()) {
    if (other != &toggle) other->SetIsOn(false);
  }
}

void ToggleGroup::Join(Toggle& toggle) {
  std::erase_if(toggles_, [](const ObjRef<Toggle>& entry) { return !entry; });
  // Joining twice keeps one entry and the original place in the order.
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const ObjRef<Toggle>& entry) { return entry == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::Leave(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const ObjRef<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

}  // namespace platform::ui
