#pragma once

#include <vector>

#include "framework/ui/views/PopUpView.h"
#include "game/services/SaveControllerService.h"
#include "game/ui/PlayerParameterView.h"
#include "platform/core/ObjRef.h"

namespace game {

// The player-upgrade popup. Each opening shows as many rows as the player
// has reached levels of the game (row i from level i on) and redraws them
// all, hidden ones included.
class UpgradePlayerPopupView final : public brevix::PopUpView {
 public:
  // Authored, in display order.
  std::vector<platform::ObjRef<PlayerParameterView>> playerParameterViews;

 protected:
  void OnShowScreen() override;

 private:
  SaveControllerService* _saveControllerService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
