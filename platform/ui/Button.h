#pragma once

#include "platform/core/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A control that reports clicks: a press and a release over it, while interactable.
// Click handlers run in the order they were added.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Button() = default;

  [[nodiscard]] Signal<>& OnClick() { return onClick_; }
  // Raises the click as the pointer would, when interactable.
  void Press();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  Signal<> onClick_;

  static const Registered registration_;
};

}  // namespace platform::ui
