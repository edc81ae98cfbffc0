/*
 * Gives a popup its starting visibility from the authored flag, using the canvas group that
 * ScreenView::PreInit has looked up by then.
 */
#include "framework/ui/views/PopUpView.h"

#include "framework/ui/views/CanvasGroupVisibility.h"

namespace brevix {

const platform::Registered PopUpView::registration_ = platform::Reflect<PopUpView>("PopUpView")
                                                          .Base<ScreenView>()
                                                          .Field("hideByDefault", &PopUpView::hideByDefault)
                                                          .Register();

void PopUpView::Init() {
  platform::ui::CanvasGroup* group = CanvasGroup();
  if (group == nullptr) return;
  SetCanvasGroupVisible(*group, !hideByDefault);
  // A hidden start needs no report, because registration has already left the screen Closed.
  if (!hideByDefault) ScreenShownCallback();
}

}  // namespace brevix
