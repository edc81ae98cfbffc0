#pragma once

#include <string>

#include "framework/core/context/BXView.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

// A plain panel with the same three purchases as the upgrade popup
// (backpack, axe, pickaxe): fixed texts, a price per button, the button
// hidden at the last level; its purchases are not reported to the task chain.
class TempUpgradeParametersView final : public brevix::BXView {
 public:
  // Authored.
  platform::ObjRef<platform::ui::Text> backpackParameterName;
  platform::ObjRef<platform::ui::Button> backpackUpgradeButton;
  platform::ObjRef<platform::ui::Text> backpackUpgradeButtonText;
  platform::ObjRef<platform::ui::Text> axeParameterName;
  platform::ObjRef<platform::ui::Button> axeUpgradeButton;
  platform::ObjRef<platform::ui::Text> axeUpgradeButtonText;
  platform::ObjRef<platform::ui::Text> pickaxeParameterName;
  platform::ObjRef<platform::ui::Button> pickaxeUpgradeButton;
  platform::ObjRef<platform::ui::Text> pickaxeUpgradeButtonText;

  void UpdateView();

 protected:
  void PostInit() override;

 private:
  void BuyBackpack();
  void BuyCraftTool(const brevix::BXTag& tool);
  void DrawCraftTool(const brevix::BXTag& tool, const std::string& name,
                     const platform::ObjRef<platform::ui::Text>& nameLabel,
                     const platform::ObjRef<platform::ui::Button>& button,
                     const platform::ObjRef<platform::ui::Text>& priceLabel);
  // Takes the price from the wallet when it holds that much.
  bool Pay(int price);

  PlayerService* _playerService = nullptr;
  CraftResourcesService* _craftResourcesService = nullptr;

  platform::Subscription backpackClick_;
  platform::Subscription axeClick_;
  platform::Subscription pickaxeClick_;

  static const platform::Registered registration_;
};

}  // namespace game
