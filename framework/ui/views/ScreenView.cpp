/*
 * Answers show and close requests in a single step: PreInit finds the canvas group, and each
 * request hook first sets the group and then reports the end through the base class.
 */
#include "framework/ui/views/ScreenView.h"

#include "framework/ui/views/CanvasGroupVisibility.h"
#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered ScreenView::registration_ =
    platform::Reflect<ScreenView>("ScreenView").Base<BXScreenView>().Register();

void ScreenView::PreInit() { _canvasGroup = GetGameObject().GetBehaviour<platform::ui::CanvasGroup>(); }

void ScreenView::OnShowScreen() {
  platform::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  ShowCanvasGroup(*group);
  ReportShown();
}

void ScreenView::OnCloseScreen() {
  platform::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  HideCanvasGroup(*group);
  ReportClosed();
}

}  // namespace brevix
