/*
 * Runs a popup's list of selling rows. On each opening it sets which rows are visible and redraws
 * them, and a click on the sell-all button runs each row's own sale in list order. The rows read
 * the wallet and do the selling; the popup holds only references to them and the click
 * subscription.
 */
#include "game/ui/ResourceConversionPopupView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

const platform::Registered ResourceConversionPopupView::registration_ =
    platform::Reflect<ResourceConversionPopupView>("ResourceConversionPopupView")
        .Base<brevix::PopUpView>()
        .Field("sellAllResourcesButtonView", &ResourceConversionPopupView::sellAllResourcesButtonView)
        .Field("resourceConversionViews", &ResourceConversionPopupView::resourceConversionViews)
        .Inject("_craftResourcesService", &ResourceConversionPopupView::_craftResourcesService)
        .Register();

void ResourceConversionPopupView::OnShowScreen() {
  PopUpView::OnShowScreen();
  for (const platform::ObjRef<ResourceConversionView>& row : resourceConversionViews) {
    if (!row) continue;
    // Without the service the rows keep the visibility they had, but are still redrawn.
    if (_craftResourcesService != nullptr) {
      row->GetGameObject().SetActive(_craftResourcesService->HasResource(row->ResourceTag()));
    }
    row->UpdateView();
  }
}

void ResourceConversionPopupView::PostInit() {
  PopUpView::PostInit();
  if (!sellAllResourcesButtonView) return;
  if (platform::ui::Button* control = sellAllResourcesButtonView->GetButton()) {
    sellAllClick_ = control->OnClick().Subscribe([this] { SellAll(); });
  }
}

void ResourceConversionPopupView::SellAll() {
  for (const platform::ObjRef<ResourceConversionView>& row : resourceConversionViews) {
    if (!row) continue;
    row->SellResource();
    // The sale leaves the row's labels as they were, so it needs its own redraw.
    row->UpdateView();
  }
}

}  // namespace game
