#pragma once

#include "framework/ui/views/BXScreenView.h"
#include "platform/ui/CanvasGroup.h"

namespace brevix {

// A screen shown and hidden at once through its canvas group. A show or close
// is over as soon as the hook has set the group; its report reaches the
// service in the next main-loop turn, after every listener of the request.
// Subclasses that refresh on show call OnShowScreen first. Without a canvas
// group, requests are ignored.
class ScreenView : public BXScreenView {
 protected:
  void PreInit() override;

  void OnShowScreen() override;
  void OnScreenShown() override {}
  void OnCloseScreen() override;
  void OnScreenClosed() override {}

  [[nodiscard]] platform::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

 private:
  platform::ObjRef<platform::ui::CanvasGroup> _canvasGroup;

  static const platform::Registered registration_;
};

}  // namespace brevix
