/*
 * Checks the rows that sell player upgrades, the popup that holds them and a separate temporary
 * panel, by pressing their buttons and reading back labels, active flags, the wallet and the
 * player's levels. A test starts the services, sets levels and money, builds its views by hand,
 * and then steps the engine or shows the screen before it looks at the result. Rows are parented
 * to popupObject_ when it is set, so a popup has to be made before its rows. Task events land in
 * two vectors, and only from the call to RecordTaskEvents on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/views/BXScreenView.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXButtons.h"
#include "game/data/generated/BXScreens.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SaveKeys.h"
#include "game/ui/BackpackPlayerParameterView.h"
#include "game/ui/CraftToolPlayerParameterView.h"
#include "game/ui/TempUpgradeParametersView.h"
#include "game/ui/UpgradePlayerPopupView.h"
#include "tests/game/ui/HudFixture.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using brevix::BXTag;
using platform::Vec4;

// The two colours of a price label: white when the wallet covers the price, grey when it falls
// short. At a price of 90, money of 90 gives white and 89 gives grey.
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Every label and part of one row, by what it shows.
struct RowParts {
  // The pointers are borrowed from the objects MakeRow creates, so a copied RowParts still refers
  // to the same row.
  PlayerParameterView* view = nullptr;
  platform::ui::Text* name = nullptr;
  platform::GameObject* levelContainer = nullptr;
  platform::ui::Text* level = nullptr;
  platform::GameObject* values = nullptr;
  platform::ui::Text* prev = nullptr;
  platform::ui::Text* next = nullptr;
  platform::ui::Text* maxValue = nullptr;
  platform::GameObject* maxBadge = nullptr;
  platform::ui::Button* buy = nullptr;
  platform::ui::Text* price = nullptr;
};

// Builds rows, popup and listeners piece by piece, so a test can use a row alone or put several
// under a popup. The members start out null, and MakePopup has to run before StartPopup, which
// dereferences popup_.
class UpgradePopupTest : public testing::HudTest {
 protected:
  // A row of kind Row under the popup (or the canvas before there is one).
  template <class Row>
  RowParts MakeRow(const std::string& name) {
    platform::GameObject& object = MakeObject(name, popupObject_);
    RowParts parts;
    parts.name = &MakeText("Name", &object);
    parts.levelContainer = &MakeObject("Level", &object);
    // The level label sits inside its container, and the two values inside theirs, so hiding a
    // container hides its labels as well. The max label and badge hang directly under the row,
    // because they have to show while those containers are hidden.
    parts.level = &MakeText("Level Label", parts.levelContainer);
    parts.values = &MakeObject("Values", &object);
    parts.prev = &MakeText("Prev", parts.values);
    parts.next = &MakeText("Next", parts.values);
    parts.maxValue = &MakeText("Max Value", &object);
    parts.maxBadge = &MakeObject("Max Badge", &object);
    auto& buyView = MakeButtonView<brevix::ButtonView>("Buy", BXButtons::Screens_UpgradePlayer_Upgrade, &object);
    parts.buy = buyView.GetGameObject().GetBehaviour<platform::ui::Button>();
    parts.price = &MakeText("Price", &buyView.GetGameObject());
    auto& row = object.AddBehaviour<Row>();
    // This pair matches the id given to the button view above. All rows made here carry the same
    // pair, so it can't tell two rows of one popup apart.
    row.screen = BXScreens::Screens_UpgradePlayer;
    row.button = BXButtons::Screens_UpgradePlayer_Upgrade;
    row.parameterNameLabelText = parts.name;
    row.currentLevelContainer = parts.levelContainer;
    row.currentLevelLabelText = parts.level;
    row.valuesContainer = parts.values;
    row.prevValueLabelText = parts.prev;
    row.nextValueLabelText = parts.next;
    row.maxValueLabelText = parts.maxValue;
    row.maxIndicator = parts.maxBadge;
    row.upgradeParameterButtonGameObject = &buyView.GetGameObject();
    row.upgradeParameterButtonText = parts.price;
    parts.view = &row;
    // Injection comes after all the fields above are assigned, so whatever the views do on
    // receiving their services finds the parts in place.
    Injected(buyView);
    Injected(row);
    return parts;
  }

  RowParts MakeToolRow(const BXTag& tool, const std::string& name) {
    RowParts parts = MakeRow<CraftToolPlayerParameterView>(name);
    // The cast holds because MakeRow has just created this very type. The tag arrives after the
    // row's injection, so it must be set before the engine step or popup start that follows.
    static_cast<CraftToolPlayerParameterView*>(parts.view)->craftToolTag = tool;
    return parts;
  }

  // Creates the popup but doesn't start it. Starting is left to StartPopup, so that the rows can
  // be created under popupObject_ and listed first.
  void MakePopup() {
    popupObject_ = &MakeScreenObject("Upgrade Popup");
    popup_ = &popupObject_->AddBehaviour<UpgradePlayerPopupView>();
    testing::SetAuthored<brevix::BXScreenView>(*popup_, "_screen", BXScreens::Screens_UpgradePlayer);
  }
  void StartPopup(const std::vector<RowParts>& rows) {
    // The order of the list matters: the popup shows the row at index i from level i on. The list
    // is filled before the popup starts.
    for (const RowParts& row : rows) popup_->playerParameterViews.emplace_back(row.view);
    Started(*popup_);
  }

  void RecordTaskEvents() {
    // Keeps the subscriptions in members so that the listeners stay registered for the rest of the
    // test. Events sent before this call are not recorded, so tests call it after their setup and
    // before the press they examine.
    backpackEvents_ = GameEvents::GameTask_UpdateUpgradeBackpackTask.AddScopedListener(
        Events(), [this](const brevix::BXEvent&, int level) { backpackLevels.push_back(level); });
    toolEvents_ = GameEvents::GameTask_UpdateUpgradeCraftToolTask.AddScopedListener(
        Events(),
        [this](const brevix::BXEvent&, const BXTag& tool, int level) { toolLevels.emplace_back(tool.Name(), level); });
  }

  void SetMoney(int money) {
    // The wallet is changed by a difference, not set to a total. Going from 0 to 500 adds 500, and
    // a target below the present count adds a negative amount.
    Wallet().AddResource(BXTags::Resource_Money, money - Wallet().GetResourceCount(BXTags::Resource_Money));
  }
  [[nodiscard]] int Money() { return Wallet().GetResourceCount(BXTags::Resource_Money); }

  platform::GameObject* popupObject_ = nullptr;
  UpgradePlayerPopupView* popup_ = nullptr;
  // Both vectors keep the events in the order they came, so comparing a whole vector also proves
  // that nothing was sent twice.
  std::vector<int> backpackLevels;
  std::vector<std::pair<std::string, int>> toolLevels;

 private:
  // Declared after the vectors and so destroyed before them, which keeps a listener from outliving
  // the vector it pushes into.
  platform::Subscription backpackEvents_;
  platform::Subscription toolEvents_;
};

// What a row shows for a parameter at a level with some money (backpack
// capacities 10, 20, 35 at prices -, 40, 90; axe hit powers 1, 2, 3, 5 at
// prices -, -, 50, 120; pickaxe 1, 1.5, 2.5 at -, -, 80).
struct RowCase {
  // Becomes the suffix of the test's name, so it has to be unique within the suite and hold only
  // letters, digits or underscores.
  std::string name;
  std::string kind;  // "Backpack", "Axe" or "Pickaxe"
  int level;
  int money;
  std::string nameText;
  // Compared at max as well, although the container around the label is hidden then: a backpack at
  // level 2 still reads "lvl 2".
  std::string levelText;
  bool max;
  std::string prev;  // the max label's value at max
  std::string next;
  std::string price;
  // Not compared at max, where the price button is hidden, so the colour given in a max case has
  // no effect.
  Vec4 priceColour;
};

// The fixture is already a gtest test class, so the parameter is mixed in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class UpgradeRowTest : public UpgradePopupTest, public ::testing::WithParamInterface<RowCase> {};

// Draws one row per case and checks both faces of it: level, two values and price below the last
// level, or one value and a badge at the last level.
TEST_P(UpgradeRowTest, ShowsLevelValuesAndPriceOrTheMaxState) {
  const RowCase& c = GetParam();
  StartServices();
  // The level and the money are set before the row exists, so its drawing starts from the state of
  // the case.
  if (c.kind == "Backpack") Player().SetBackpackLevel(c.level);
  if (c.kind == "Axe") Player().SetCraftToolLevel(BXTags::CraftTool_Axe, c.level);
  if (c.kind == "Pickaxe") Player().SetCraftToolLevel(BXTags::CraftTool_Pickaxe, c.level);
  SetMoney(c.money);
  // A kind other than "Backpack" or "Axe" gives a pickaxe row here, while the level above is set
  // only for an exact match, so a case must use one of the three spellings.
  const RowParts row = c.kind == "Backpack"
                           ? MakeRow<BackpackPlayerParameterView>("Row")
                           : MakeToolRow(c.kind == "Axe" ? BXTags::CraftTool_Axe : BXTags::CraftTool_Pickaxe, "Row");
  Engine().Step();
  // Redraws the row explicitly, so the checks below don't depend on when a row redraws by itself.
  row.view->UpdateView();

  EXPECT_EQ(row.name->GetText(), c.nameText);
  EXPECT_EQ(row.level->GetText(), c.levelText);
  // The badge and the max label are on exactly when the button, the values and the level container
  // are off. ActiveSelf reads each object's own flag, whatever its parents are set to.
  EXPECT_EQ(row.maxBadge->ActiveSelf(), c.max);
  EXPECT_EQ(row.maxValue->GetGameObject().ActiveSelf(), c.max);
  EXPECT_EQ(row.buy->GetGameObject().ActiveSelf(), !c.max);
  EXPECT_EQ(row.values->ActiveSelf(), !c.max);
  EXPECT_EQ(row.levelContainer->ActiveSelf(), !c.max);
  // At max there is no next level to compare with, so the case keeps the single value in prev, and
  // its next and price stay empty and unread.
  if (c.max) {
    EXPECT_EQ(row.maxValue->GetText(), c.prev);
  } else {
    EXPECT_EQ(row.prev->GetText(), c.prev);
    EXPECT_EQ(row.next->GetText(), c.next);
    EXPECT_EQ(row.price->GetText(), c.price);
    EXPECT_EQ(row.price->Color(), c.priceColour);
  }
}

// The price shown is that of the level to be bought, not of the level held. A backpack at level 1
// shows 20 and 35 with price 90, and an axe at level 2 shows 3 and 5 with price 120. The pickaxe
// cases add fractional values, and PickaxeMax shows that plenty of money doesn't bring the button
// back.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeRowTest,
    ::testing::Values(
        RowCase{"BackpackAffordable", "Backpack", 1, 90, "Inventory", "lvl 1", false, "20", "35", "90", kWhite},
        RowCase{"BackpackOneShort", "Backpack", 1, 89, "Inventory", "lvl 1", false, "20", "35", "90", kGrey},
        RowCase{"BackpackFirstLevel", "Backpack", 0, 0, "Inventory", "lvl 0", false, "10", "20", "40", kGrey},
        RowCase{"BackpackMax", "Backpack", 2, 0, "Inventory", "lvl 2", true, "35", "", "", kWhite},
        RowCase{"AxeAffordable", "Axe", 2, 120, "Axe", "lvl 2", false, "3", "5", "120", kWhite},
        RowCase{"PickaxeFractional", "Pickaxe", 1, 0, "Pickaxe", "lvl 1", false, "1.5", "2.5", "80", kGrey},
        RowCase{"PickaxeMax", "Pickaxe", 2, 500, "Pickaxe", "lvl 2", true, "2.5", "", "", kWhite}),
    [](const auto& info) { return info.param.name; });

// Buys the step from level 1 to level 2 with exactly its price, 90, so the wallet ends at 0 and
// the row has to switch to its max state after the press without a call to UpdateView.
TEST_F(UpgradePopupTest, BuyingTheLastBackpackLevelPaysShowsMaxAndTellsTheTaskChain) {
  StartServices();
  Player().SetBackpackLevel(1);
  SetMoney(90);
  const RowParts row = MakeRow<BackpackPlayerParameterView>("Backpack");
  Engine().Step();
  RecordTaskEvents();

  row.buy->Press();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Player().GetBackpackLevel(), 2);
  EXPECT_EQ(backpackLevels, std::vector<int>{2});
  EXPECT_TRUE(row.maxBadge->ActiveSelf());
  EXPECT_FALSE(row.buy->GetGameObject().ActiveSelf());
  EXPECT_EQ(row.maxValue->GetText(), "35");

  // At max a click does nothing.
  SetMoney(500);
  // The button is inactive by now, so the row's purchase is called directly. With 500 in the
  // wallet, only the last level can be what stops it.
  row.view->Purchase();
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(backpackLevels, std::vector<int>{2});
}

// A crash between the two would charge without the level, or give the level free.
TEST_F(UpgradePopupTest, APurchaseSavesTheMoneyAndTheLevelInOneTransactionAfterItsEconomyLine) {
  StartServices();
  Player().SetBackpackLevel(1);
  SetMoney(90);
  const RowParts row = MakeRow<BackpackPlayerParameterView>("Backpack");
  Engine().Step();
  // Created after the level and money are set up, so that the setup leaves no entries. It is given
  // the store so that an entry can tell whether a transaction was open when the change was
  // announced.
  testing::EconomyWrites trace(Store());
  // Both subscriptions are held in locals, because the listeners must live through the press. They
  // are declared after trace and so go before it, which matters because they hold a reference to
  // it.
  const platform::Subscription money = Wallet().OnCraftResourceCountChanged.Subscribe(
      [&trace](const brevix::BXTag& tag, int count) { trace.Saw(tag.Name() + "=" + std::to_string(count)); });
  const platform::Subscription level =
      Player().OnBackpackLevelUpgraded.Subscribe([&trace](int to) { trace.Saw("backpack " + std::to_string(to)); });

  row.buy->Press();
  // Comparing the whole vector fixes the order as well: the economy line first, then the money,
  // then the level. An extra write or a missing one fails too.
  EXPECT_EQ(trace.writes,
            (std::vector<std::string>{"Economy: bought level 2 of Inventory for 90 Resource/Money",
                                      "Resource/Money=0 in a transaction", "backpack 2 in a transaction"}));
  EXPECT_FALSE(Store().InTransaction());
  // The default of -1 is no valid level, so a value that was never saved can't pass for a saved
  // one.
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Backpack, -1), 2);
}

// The backpack starts at level 0, where the first upgrade costs 40, so 39 is the largest amount
// that must still be refused.
TEST_F(UpgradePopupTest, APurchaseOneShortOfThePriceDoesNothing) {
  StartServices();
  SetMoney(39);
  const RowParts row = MakeRow<BackpackPlayerParameterView>("Backpack");
  Engine().Step();
  RecordTaskEvents();
  row.buy->Press();
  EXPECT_EQ(Money(), 39);
  EXPECT_EQ(Player().GetBackpackLevel(), 0);
  EXPECT_TRUE(backpackLevels.empty());
  EXPECT_EQ(row.price->Color(), kGrey);
}

TEST_F(UpgradePopupTest, AToolUpgradeTellsTheToolAndItsNewLevelAndEveryRowRedraws) {
  StartServices();
  // 60 covers the axe's step from level 1 to 2 at 50 and leaves 10, but not the pickaxe's at 80.
  // The axe's level isn't set here because tools start at level 1.
  SetMoney(60);
  const RowParts axe = MakeToolRow(BXTags::CraftTool_Axe, "Axe");
  const RowParts pickaxe = MakeToolRow(BXTags::CraftTool_Pickaxe, "Pickaxe");
  Engine().Step();
  RecordTaskEvents();
  pickaxe.view->UpdateView();
  EXPECT_EQ(pickaxe.price->Color(), kGrey);

  axe.buy->Press();
  EXPECT_EQ(Money(), 10);
  EXPECT_EQ(toolLevels, (std::vector<std::pair<std::string, int>>{{"CraftTool/Axe", 2}}));
  // The axe row is read without a call to UpdateView, so the purchase itself must have redrawn it.
  // Its price has moved on to 120, which the remaining 10 can't cover, hence grey.
  EXPECT_EQ(axe.level->GetText(), "lvl 2");
  EXPECT_EQ(axe.price->GetText(), "120");
  EXPECT_EQ(axe.price->Color(), kGrey);
}

// A saved player level and the rows expected at it, one flag for each row in list order.
struct LevelReachedCase {
  int level;
  std::vector<bool> shown;
};

class UpgradeRowsShownTest : public UpgradePopupTest, public ::testing::WithParamInterface<LevelReachedCase> {};

// Shows the popup at a saved level and checks which of four rows are active, and that the inactive
// ones still get fresh text.
TEST_P(UpgradeRowsShownTest, RowIAppearsFromLevelI) {
  // Written before the services start, so that the level is already in the store when they read
  // it.
  Store().SetInt("Level", GetParam().level);
  StartServices();
  MakePopup();
  // Built after MakePopup so that the rows become children of the popup. The fourth is a second
  // backpack row, which is why its name is expected to read "Inventory".
  std::vector<RowParts> rows{
      MakeRow<BackpackPlayerParameterView>("Backpack"), MakeToolRow(BXTags::CraftTool_Axe, "Axe"),
      MakeToolRow(BXTags::CraftTool_Pickaxe, "Pickaxe"), MakeRow<BackpackPlayerParameterView>("Fourth")};
  StartPopup(rows);
  // Overwrites the text after the popup has started, so that only a redraw caused by showing the
  // screen can bring the right name back.
  rows[3].name->SetText("stale");

  UI().ShowScreen(BXScreens::Screens_UpgradePlayer);
  std::vector<bool> shown;
  for (const RowParts& row : rows) shown.push_back(row.view->GetGameObject().ActiveSelf());
  EXPECT_EQ(shown, GetParam().shown);
  // Hidden rows are redrawn too.
  EXPECT_EQ(rows[3].name->GetText(), "Inventory");
  EXPECT_EQ(rows[1].name->GetText(), "Axe");
}

// Level 0 shows just the row at index 0. Level 2 shows indices 0 to 2, and the fourth row stays
// hidden because it needs level 3.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeRowsShownTest,
                         ::testing::Values(LevelReachedCase{0, {true, false, false, false}},
                                           LevelReachedCase{2, {true, true, true, false}}));

TEST_F(UpgradePopupTest, AToolRowWithAnUnknownToolLogsAndLeavesTheOtherRowsWorking) {
  // Starts capturing before the services and rows exist, so an error logged while they are set up
  // is seen too.
  platform::testing::LogCapture log;
  StartServices();
  const BXTag unknown{"6c1b7f3e-0000-4000-8000-00000000beef", "CraftTool/Hammer"};
  // The row with the unknown tool is created first, so if its failure stopped the row made after
  // it, the level check below would catch that.
  const RowParts broken = MakeToolRow(unknown, "Hammer");
  const RowParts backpack = MakeRow<BackpackPlayerParameterView>("Backpack");
  Engine().Step();

  // Changes the level at the service, not through the row, and expects the label to follow without
  // a call to UpdateView.
  Player().SetBackpackLevel(1);
  EXPECT_EQ(backpack.level->GetText(), "lvl 1");
  std::vector<std::string> errors;
  for (const platform::LogEntry& entry : log.Entries()) {
    if (entry.level == platform::LogLevel::Error) errors.push_back(entry.message);
  }
  // Stops the test here if there is no error, because front() on an empty vector is undefined.
  // Only the first error is compared, so later repeats are allowed.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "Can't find craft tool in database: CraftTool/Hammer");

  // 1000 is more than any price in the tables, so a lack of money can't be the reason why nothing
  // is bought.
  SetMoney(1000);
  broken.buy->Press();
  EXPECT_EQ(Money(), 1000);
}

// Covers the panel that keeps all three parameters in one view, each with its own name, button and
// price, instead of one view per row.
class TempUpgradePanelTest : public UpgradePopupTest {
 protected:
  TempUpgradeParametersView& MakePanel() {
    platform::GameObject& panel = MakeObject("Temp Panel");
    auto& view = panel.AddBehaviour<TempUpgradeParametersView>();
    view.backpackParameterName = &MakeText("Backpack Name", &panel);
    view.backpackUpgradeButton = &MakeButton("Backpack Buy", &panel);
    view.backpackUpgradeButtonText = &MakeText("Backpack Price", &panel);
    view.axeParameterName = &MakeText("Axe Name", &panel);
    view.axeUpgradeButton = &MakeButton("Axe Buy", &panel);
    view.axeUpgradeButtonText = &MakeText("Axe Price", &panel);
    view.pickaxeParameterName = &MakeText("Pickaxe Name", &panel);
    view.pickaxeUpgradeButton = &MakeButton("Pickaxe Buy", &panel);
    view.pickaxeUpgradeButtonText = &MakeText("Pickaxe Price", &panel);
    // The view starts only after its nine fields are set, and the step that follows lets it draw,
    // so a caller can read the labels at once. Levels and money should therefore be set before
    // MakePanel.
    Started(view);
    Engine().Step();
    return view;
  }
};

TEST_F(TempUpgradePanelTest, BuysWithoutTellingTheTaskChain) {
  StartServices();
  // 45 pays for the first backpack level at 40 and leaves 5, too little for the pickaxe at 80, so
  // one test covers a purchase and a refusal.
  SetMoney(45);
  TempUpgradeParametersView& panel = MakePanel();
  RecordTaskEvents();
  EXPECT_EQ(panel.backpackParameterName->GetText(), "Backpack: 0");
  EXPECT_EQ(panel.backpackUpgradeButtonText->GetText(), "40");
  EXPECT_EQ(panel.axeParameterName->GetText(), "Axe: 1");
  EXPECT_EQ(panel.pickaxeUpgradeButtonText->GetText(), "80");

  panel.backpackUpgradeButton->Press();
  EXPECT_EQ(Money(), 5);
  EXPECT_EQ(panel.backpackParameterName->GetText(), "Backpack: 1");
  EXPECT_EQ(panel.backpackUpgradeButtonText->GetText(), "90");
  panel.pickaxeUpgradeButton->Press();
  EXPECT_EQ(Money(), 5);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Pickaxe), 1);
  // The listeners were registered before both presses. The backpack's level did rise, so the empty
  // vector means that this panel sends no task event for it, unlike the rows.
  EXPECT_TRUE(backpackLevels.empty());
  EXPECT_TRUE(toolLevels.empty());
}

TEST_F(TempUpgradePanelTest, TheAxeButtonAtTheLastLevelIsHiddenAndDoesNothing) {
  StartServices();
  // The axe has four hit powers, for levels 0 to 3, so 3 is its last level and has no next price.
  Player().SetCraftToolLevel(BXTags::CraftTool_Axe, 3);
  SetMoney(1000);
  TempUpgradeParametersView& panel = MakePanel();
  EXPECT_FALSE(panel.axeUpgradeButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(panel.axeParameterName->GetText(), "Axe: 3");
  // Pressed although its object is inactive: neither the money nor the level may change even if a
  // press gets through.
  panel.axeUpgradeButton->Press();
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 3);
}

}  // namespace
}  // namespace game
