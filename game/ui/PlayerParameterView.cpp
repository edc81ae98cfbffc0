/*
 * Draws one upgrade row and carries out its purchase, while subclasses supply the name, level,
 * price and values through virtual methods. The triggers subscribed in Init lead to UpdateView,
 * which tests the services and catches a missing tool around Draw. A click on the buy button leads
 * to Purchase, which pays, upgrades and then redraws. The row keeps no copy of its level or price,
 * so a redraw or a purchase asks for them again.
 */
#include "game/ui/PlayerParameterView.h"

#include <exception>

#include "game/data/CraftToolNotFoundError.h"
#include "game/data/generated/BXTags.h"
#include "game/services/EconomyJournal.h"
#include "game/services/WriteTogetherIfSaved.h"
#include "game/ui/NumberText.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

constexpr platform::Vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Vec4 kTooDear{0.5f, 0.5f, 0.5f, 1.0f};

// This helper and the two below skip an empty authored reference, so Draw can list its steps
// without testing each label and object.
void SetText(const platform::ObjRef<platform::ui::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetActive(const platform::ObjRef<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const platform::ObjRef<platform::ui::Text>& label, bool active) {
  if (label) label->GetGameObject().SetActive(active);
}

}  // namespace

const platform::Registered PlayerParameterView::registration_ =
    platform::Reflect<PlayerParameterView>("PlayerParameterView")
        .Base<brevix::BXView>()
        .Field("screen", &PlayerParameterView::screen)
        .Field("button", &PlayerParameterView::button)
        .Field("parameterNameLabelText", &PlayerParameterView::parameterNameLabelText)
        .Field("currentLevelContainer", &PlayerParameterView::currentLevelContainer)
        .Field("currentLevelLabelText", &PlayerParameterView::currentLevelLabelText)
        .Field("valuesContainer", &PlayerParameterView::valuesContainer)
        .Field("prevValueLabelText", &PlayerParameterView::prevValueLabelText)
        .Field("nextValueLabelText", &PlayerParameterView::nextValueLabelText)
        .Field("maxValueLabelText", &PlayerParameterView::maxValueLabelText)
        .Field("maxIndicator", &PlayerParameterView::maxIndicator)
        .Field("upgradeParameterButtonGameObject", &PlayerParameterView::upgradeParameterButtonGameObject)
        .Field("upgradeParameterButtonText", &PlayerParameterView::upgradeParameterButtonText)
        .Inject("_uiService", &PlayerParameterView::_uiService)
        .Inject("_playerService", &PlayerParameterView::_playerService)
        .Inject("_craftResourcesService", &PlayerParameterView::_craftResourcesService)
        .Inject("_saveService", &PlayerParameterView::_saveService)
        .Inject("_eventsService", &PlayerParameterView::_eventsService)
        .Register();

void PlayerParameterView::Init() {
  BXView::Init();
  if (_uiService != nullptr) {
    showScreenSubscription_ = _uiService->OnShowScreen().Subscribe([this](const brevix::BXScreen& shown) {
      if (shown == screen) UpdateView();
    });
    buttonClickSubscription_ = _uiService->OnButtonClick().Subscribe([this](const brevix::BXButton& clicked) {
      if (clicked == button) UpdateView();
    });
  }
  if (_playerService != nullptr) {
    // A purchase in one row spends money that the other rows compare with their prices, so
    // listening to both kinds of upgrade keeps their price colours current.
    backpackSubscription_ = _playerService->OnBackpackLevelUpgraded.Subscribe([this](int) { UpdateView(); });
    craftToolSubscription_ =
        _playerService->OnCraftToolLevelUpgraded.Subscribe([this](const brevix::BXTag&) { UpdateView(); });
  }
}

void PlayerParameterView::PostInit() {
  BXView::PostInit();
  if (!upgradeParameterButtonGameObject) return;
  // Buying hangs on the button component itself, whereas a click reported for the authored
  // `button` key only redraws the row.
  if (platform::ui::Button* control = upgradeParameterButtonGameObject->GetBehaviour<platform::ui::Button>()) {
    purchaseSubscription_ = control->OnClick().Subscribe([this] { Purchase(); });
  }
}

void PlayerParameterView::UpdateView() {
  // Draw, DrawPrice and the subclasses' readers use these services unchecked and rely on this
  // test.
  if (_playerService == nullptr || _craftResourcesService == nullptr) return;
  try {
    Draw();
  } catch (const CraftToolNotFoundError& error) {
    platform::Log::Error(error.what(), this);
  }
}

void PlayerParameterView::Draw() {
  // The name is fetched before any label is written, so a lookup that throws here leaves the row
  // as it was.
  SetText(parameterNameLabelText, GetParameterName());
  SetText(currentLevelLabelText, "lvl " + IntegerText(GetCurrentParameterLevel()));
  // This branch asks for no price and no next value, as there is no level above to take them from.
  if (IsMaxLevel()) {
    SetActive(upgradeParameterButtonGameObject, false);
    SetActive(valuesContainer, false);
    SetActive(currentLevelContainer, false);
    SetActive(maxValueLabelText, true);
    SetActive(maxIndicator, true);
    // The "previous" value is that of the level held now, so at the maximum it is the final one.
    SetText(maxValueLabelText, NumberText(GetPreviousParameterValue()));
    return;
  }
  // The buy button and the values stay as they are: levels never go down, so no row comes back from max.
  SetActive(maxValueLabelText, false);
  SetActive(maxIndicator, false);
  SetActive(currentLevelContainer, true);
  DrawPrice(GetParameterUpgradePrice());
  SetText(prevValueLabelText, NumberText(GetPreviousParameterValue()));
  SetText(nextValueLabelText, NumberText(GetNextParameterValue()));
}

void PlayerParameterView::DrawPrice(int price) {
  if (!upgradeParameterButtonText) return;
  upgradeParameterButtonText->SetText(IntegerText(price));
  // The same limit as in Purchase: with 40 money a price of 40 is white and can be bought, while
  // 41 is grey and refused.
  const bool affordable = _craftResourcesService->GetResourceCount(BXTags::Resource_Money) >= price;
  upgradeParameterButtonText->SetColor(affordable ? kAffordable : kTooDear);
}

void PlayerParameterView::Purchase() {
  if (_playerService == nullptr || _craftResourcesService == nullptr) return;
  try {
    // Must precede the price test: at the maximum the backpack and tool rows give a price of -1,
    // which a balance of 0 would cover, and the payment below would then add 1 instead of
    // charging.
    if (IsMaxLevel()) return;
    const int price = GetParameterUpgradePrice();
    // The balance is read at the click rather than taken from the drawn colour, since money can
    // change without a redraw of this row.
    if (_craftResourcesService->GetResourceCount(BXTags::Resource_Money) < price) return;
    // Recorded before the upgrade runs, so the level being bought is still the current one plus
    // one.
    economy_journal::Bought(GetParameterName(), GetCurrentParameterLevel() + 1, BXTags::Resource_Money, price);
    // The money and the level are saved together: a crash between them would charge without the level or give it free.
    auto pay = [&] {
      // The money goes first, so a row redrawn by the level change compares its price with the
      // reduced balance.
      _craftResourcesService->AddResource(BXTags::Resource_Money, -price);
      UpgradeParameter();
    };
    WriteTogetherIfSaved(_saveService, pay);
  } catch (const CraftToolNotFoundError& error) {
    platform::Log::Error(error.what(), this);
    // Leaves out the redraw, which would look up the same missing tool and log the error a second
    // time.
    return;
  }
  // Covers a row kind whose upgrade raises neither of the level signals subscribed in Init.
  UpdateView();
}

}  // namespace game
