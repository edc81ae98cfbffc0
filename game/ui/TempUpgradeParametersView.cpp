/*
 * Sells backpack, axe and pickaxe levels for money from a single panel. PostInit hooks the buttons
 * and draws once; after that a click runs BuyBackpack or BuyCraftTool, which reads the current
 * level, takes the next level's price through Pay, raises the level and redraws everything. Levels
 * count from 0, so the last one is the levels count minus one, and drawing and buying both test
 * against that. Levels and money live in the two services, and the view caches neither.
 */
#include "game/ui/TempUpgradeParametersView.h"

#include "game/data/generated/BXTags.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

// One purchase's line: "{name}: {level}", and the next level's price, or no button at the last level.
void Draw(const std::string& name, int level, int levelsCount, int nextPrice,
          const platform::ObjRef<platform::ui::Text>& nameLabel, const platform::ObjRef<platform::ui::Button>& button,
          const platform::ObjRef<platform::ui::Text>& priceLabel) {
  if (nameLabel) nameLabel->SetText(name + ": " + std::to_string(level));
  // With 5 levels, level 3 still shows the price of level 4, and level 4 hides the button. A count
  // of 0 or 1 hides it from level 0 on.
  if (level < levelsCount - 1) {
    if (priceLabel) priceLabel->SetText(std::to_string(nextPrice));
  } else if (button) {
    // Hiding goes one way: no code in this view turns the button back on. The price label keeps
    // its last text.
    button->GetGameObject().SetActive(false);
  }
}

}  // namespace

const platform::Registered TempUpgradeParametersView::registration_ =
    platform::Reflect<TempUpgradeParametersView>("TempUpgradeParametersView")
        .Base<brevix::BXView>()
        .Field("backpackParameterName", &TempUpgradeParametersView::backpackParameterName)
        .Field("backpackUpgradeButton", &TempUpgradeParametersView::backpackUpgradeButton)
        .Field("backpackUpgradeButtonText", &TempUpgradeParametersView::backpackUpgradeButtonText)
        .Field("axeParameterName", &TempUpgradeParametersView::axeParameterName)
        .Field("axeUpgradeButton", &TempUpgradeParametersView::axeUpgradeButton)
        .Field("axeUpgradeButtonText", &TempUpgradeParametersView::axeUpgradeButtonText)
        .Field("pickaxeParameterName", &TempUpgradeParametersView::pickaxeParameterName)
        .Field("pickaxeUpgradeButton", &TempUpgradeParametersView::pickaxeUpgradeButton)
        .Field("pickaxeUpgradeButtonText", &TempUpgradeParametersView::pickaxeUpgradeButtonText)
        .Inject("_playerService", &TempUpgradeParametersView::_playerService)
        .Inject("_craftResourcesService", &TempUpgradeParametersView::_craftResourcesService)
        .Register();

void TempUpgradeParametersView::PostInit() {
  BXView::PostInit();
  // The buying methods and Pay use both services unchecked. They are reached only through the
  // clicks hooked below, so this return is what protects them from a null service.
  if (_playerService == nullptr || _craftResourcesService == nullptr) return;
  if (backpackUpgradeButton) backpackClick_ = backpackUpgradeButton->OnClick().Subscribe([this] { BuyBackpack(); });
  if (axeUpgradeButton) {
    axeClick_ = axeUpgradeButton->OnClick().Subscribe([this] { BuyCraftTool(BXTags::CraftTool_Axe); });
  }
  if (pickaxeUpgradeButton) {
    pickaxeClick_ = pickaxeUpgradeButton->OnClick().Subscribe([this] { BuyCraftTool(BXTags::CraftTool_Pickaxe); });
  }
  UpdateView();
}

void TempUpgradeParametersView::UpdateView() {
  // UpdateView is public and can be called when PostInit gave up, so it checks for itself.
  // DrawCraftTool relies on this check.
  if (_playerService == nullptr) return;
  const int backpackLevel = _playerService->GetBackpackLevel();
  const int backpackLevels = _playerService->GetBackpackLevelsCount();
  // The upgrade data is asked for only when a next level exists, as level + 1 would otherwise lie
  // past the last one. The 0 used instead is not displayed, because Draw makes the same comparison
  // before writing a price.
  const int backpackPrice =
      backpackLevel < backpackLevels - 1 ? _playerService->GetBackpackUpgradeData(backpackLevel + 1).Price() : 0;
  Draw("Backpack", backpackLevel, backpackLevels, backpackPrice, backpackParameterName, backpackUpgradeButton,
       backpackUpgradeButtonText);
  DrawCraftTool(BXTags::CraftTool_Axe, "Axe", axeParameterName, axeUpgradeButton, axeUpgradeButtonText);
  DrawCraftTool(BXTags::CraftTool_Pickaxe, "Pickaxe", pickaxeParameterName, pickaxeUpgradeButton,
                pickaxeUpgradeButtonText);
}

void TempUpgradeParametersView::DrawCraftTool(const brevix::BXTag& tool, const std::string& name,
                                              const platform::ObjRef<platform::ui::Text>& nameLabel,
                                              const platform::ObjRef<platform::ui::Button>& button,
                                              const platform::ObjRef<platform::ui::Text>& priceLabel) {
  // Follows the same steps as the backpack part of UpdateView, with the tag choosing whose level,
  // count and price are read.
  const int level = _playerService->GetCraftToolLevel(tool);
  const int levels = _playerService->GetCraftToolLevelsCount(tool);
  const int price = level < levels - 1 ? _playerService->GetCraftToolUpgradeData(tool, level + 1).Price() : 0;
  Draw(name, level, levels, price, nameLabel, button, priceLabel);
}

bool TempUpgradeParametersView::Pay(int price) {
  // Having exactly the price is enough: 100 money pays for 100 and leaves 0. On a refusal the
  // wallet is untouched.
  if (_craftResourcesService->GetResourceCount(BXTags::Resource_Money) < price) return false;
  _craftResourcesService->AddResource(BXTags::Resource_Money, -price);
  return true;
}

void TempUpgradeParametersView::BuyBackpack() {
  const int level = _playerService->GetBackpackLevel();
  // The level is read afresh on each click, so a click at the last level ends here before any data
  // past the end is requested or money taken.
  if (level >= _playerService->GetBackpackLevelsCount() - 1) return;
  // Pay comes first, and the level rises only when it succeeds. The redraw follows a refused
  // payment too.
  if (Pay(_playerService->GetBackpackUpgradeData(level + 1).Price())) _playerService->SetBackpackLevel(level + 1);
  UpdateView();
}

void TempUpgradeParametersView::BuyCraftTool(const brevix::BXTag& tool) {
  const int level = _playerService->GetCraftToolLevel(tool);
  if (level >= _playerService->GetCraftToolLevelsCount(tool) - 1) return;
  // Buying axe level 3 while at level 2 asks for the data of level 3, the level being bought, not
  // the one held.
  if (Pay(_playerService->GetCraftToolUpgradeData(tool, level + 1).Price())) {
    _playerService->SetCraftToolLevel(tool, level + 1);
  }
  UpdateView();
}

}  // namespace game
