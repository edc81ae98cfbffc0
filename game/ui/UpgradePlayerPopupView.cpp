/*
 * Sets the visibility of the player's upgrade rows from the level reached each time the popup
 * opens, then redraws them.
 */
#include "game/ui/UpgradePlayerPopupView.h"

#include "platform/core/GameObject.h"

namespace game {

const platform::Registered UpgradePlayerPopupView::registration_ =
    platform::Reflect<UpgradePlayerPopupView>("UpgradePlayerPopupView")
        .Base<brevix::PopUpView>()
        .Field("playerParameterViews", &UpgradePlayerPopupView::playerParameterViews)
        .Inject("_saveControllerService", &UpgradePlayerPopupView::_saveControllerService)
        .Register();

void UpgradePlayerPopupView::OnShowScreen() {
  PopUpView::OnShowScreen();
  // Without the service the level counts as 0, which leaves only row 0 visible.
  const int levelReached = _saveControllerService != nullptr ? _saveControllerService->GetLevel() : 0;
  for (std::size_t i = 0; i < playerParameterViews.size(); ++i) {
    PlayerParameterView* row = playerParameterViews[i].Get();
    // An unset entry still uses up its index, so the rows after it keep their levels.
    if (row == nullptr) continue;
    // At level 2, rows 0, 1 and 2 are shown and row 3 is hidden.
    row->GetGameObject().SetActive(levelReached >= static_cast<int>(i));
    row->UpdateView();
  }
}

}  // namespace game
