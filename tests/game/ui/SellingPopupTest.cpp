/*
 * Sells wood and rock through the popup's buttons and checks the wallet, the row labels, the saved
 * counts and the sale events sent to the task chain. A test calls Start first, fills the wallet,
 * then builds the popup or a single row and presses its buttons. Opening the screen is what draws
 * the rows and decides which are visible, so the wallet has to be filled before that where a row
 * should show. The fixture's listener records each sale as a resource name and count in sales.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/views/BXScreenView.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXButtons.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXScreens.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SaveKeys.h"
#include "game/ui/ResourceConversionPopupView.h"
#include "tests/game/ui/HudFixture.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using brevix::BXTag;

// The level's prices: wood sells for 2, rock for 3.
std::shared_ptr<CraftResourcesDatabase> LevelPrices() {
  // Gold has no record here, which the test for a missing price depends on.
  return std::make_shared<CraftResourcesDatabase>(std::vector<CraftResourceData>{
      {"Money", BXTags::Resource_Money, BXPrefabs::Craft_Resource_Money, "ui/money.png", 1},
      {"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "ui/wood.png", 2},
      {"Rock", BXTags::Resource_Rock, BXPrefabs::Craft_Resource_Rock, "ui/rock.png", 3},
  });
}

// Points to the parts of one row that the tests read or press. The scene's objects own them, and
// all stay null until MakeRow fills them.
struct Row {
  ResourceConversionView* view = nullptr;
  platform::ui::Text* count = nullptr;
  platform::ui::Text* money = nullptr;
  platform::ui::Button* sell = nullptr;
};

class SellingPopupTest : public testing::HudTest {
 protected:
  // Registers the listener after the services are up, because it needs their event bus.
  void Start() {
    StartServices(LevelPrices());
    sales_ = GameEvents::GameTask_UpdateSellResourceTask.AddScopedListener(
        Events(),
        [this](const brevix::BXEvent&, const BXTag& tag, int count) { sales.emplace_back(tag.Name(), count); });
  }

  // Builds a row inside the popup or, without a parent, on its own. It is injected but not
  // started, so tests with a lone row run an engine step before pressing its button.
  Row MakeRow(const BXTag& tag, const std::string& name, platform::GameObject* parent = nullptr) {
    platform::GameObject& object = MakeObject(name, parent);
    Row row;
    row.count = &MakeText("Count", &object);
    row.money = &MakeText("Money", &object);
    auto& button = MakeButtonView<SellResourceButtonView>("Sell", BXButtons::Screens_ResourceConversion_Sell, &object);
    row.sell = button.GetGameObject().GetBehaviour<platform::ui::Button>();
    auto& view = object.AddBehaviour<ResourceConversionView>();
    view.resourceTag = tag;
    view.fromResourceCountLabel = row.count;
    view.toResourceCountLabel = row.money;
    view.sellResourcesButtonView = &button;
    row.view = &view;
    // The button is injected before the view that refers to it.
    Injected(button);
    Injected(view);
    return row;
  }

  // The popup with a wood row and a rock row, in that order.
  void MakePopup() {
    platform::GameObject& object = MakeScreenObject("Selling Popup");
    popup_ = &object.AddBehaviour<ResourceConversionPopupView>();
    // The popup must carry the same screen id that the tests pass to ShowScreen, or it would not
    // be the one opened.
    testing::SetAuthored<brevix::BXScreenView>(*popup_, "_screen", BXScreens::Screens_ResourceConversion);
    wood_ = MakeRow(BXTags::Resource_Wood, "Wood", &object);
    rock_ = MakeRow(BXTags::Resource_Rock, "Rock", &object);
    auto& sellAll =
        MakeButtonView<SellAllResourcesButtonView>("Sell All", BXButtons::Screens_ResourceConversion_SellAll, &object);
    sellAll_ = sellAll.GetGameObject().GetBehaviour<platform::ui::Button>();
    popup_->sellAllResourcesButtonView = &sellAll;
    // Selling everything is expected to follow this order, with wood's event before rock's.
    popup_->resourceConversionViews = {wood_.view, rock_.view};
    Injected(sellAll);
    Started(*popup_);
  }

  [[nodiscard]] int Count(const BXTag& tag) { return Wallet().GetResourceCount(tag); }

  ResourceConversionPopupView* popup_ = nullptr;
  Row wood_;
  Row rock_;
  platform::ui::Button* sellAll_ = nullptr;
  std::vector<std::pair<std::string, int>> sales;

 private:
  // Declared last and therefore destroyed first, so the subscription ends before the vector its
  // callback writes to is gone.
  platform::Subscription sales_;
};

TEST_F(SellingPopupTest, SellingSevenRockAtThreeGivesTwentyOneAndTellsTheTaskChain) {
  Start();
  Wallet().AddResource(BXTags::Resource_Rock, 7);
  Wallet().AddResource(BXTags::Resource_Money, 4);
  MakePopup();
  UI().ShowScreen(BXScreens::Screens_ResourceConversion);
  EXPECT_EQ(rock_.count->GetText(), "7");
  // The money label shows what the sale would bring, not what the wallet holds: 7 rock at 3 give
  // 21. After the sale the wallet has 4 + 21 = 25.
  EXPECT_EQ(rock_.money->GetText(), "21");

  rock_.sell->Press();
  EXPECT_EQ(Count(BXTags::Resource_Rock), 0);
  EXPECT_EQ(Count(BXTags::Resource_Money), 25);
  EXPECT_EQ(sales, (std::vector<std::pair<std::string, int>>{{"Resource/Rock", 7}}));
  EXPECT_EQ(rock_.count->GetText(), "0");
  EXPECT_EQ(rock_.money->GetText(), "0");

  // With nothing left to sell, a second press must send no event and pay nothing.
  rock_.sell->Press();
  EXPECT_EQ(sales.size(), 1u);
  EXPECT_EQ(Count(BXTags::Resource_Money), 25);
}

// A crash between the two counts would lose the goods without the money.
TEST_F(SellingPopupTest, ASaleSavesTheGoodsAndTheMoneyInOneTransactionAfterItsEconomyLine) {
  Start();
  Wallet().AddResource(BXTags::Resource_Rock, 7);
  Wallet().AddResource(BXTags::Resource_Money, 4);
  MakePopup();
  UI().ShowScreen(BXScreens::Screens_ResourceConversion);
  // Created after the wallet is filled, so the setup's writes stay out of the trace.
  testing::EconomyWrites trace(Store());
  const platform::Subscription changes = Wallet().OnCraftResourceCountChanged.Subscribe(
      [&trace](const BXTag& tag, int count) { trace.Saw(tag.Name() + "=" + std::to_string(count)); });

  rock_.sell->Press();
  // The order matters as well as the content: first the economy line, then both counts, each
  // changed while the transaction is still open. Listeners are therefore told before it is
  // committed.
  EXPECT_EQ(trace.writes,
            (std::vector<std::string>{"Economy: sold 7 Resource/Rock for 21 Resource/Money",
                                      "Resource/Rock=0 in a transaction", "Resource/Money=25 in a transaction"}));
  EXPECT_FALSE(Store().InTransaction());
  // The fallback of -1 would reveal a money count that was never saved.
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Resource(BXTags::Resource_Money), -1), 25);
}

TEST_F(SellingPopupTest, OpeningHidesTheRowsOfResourcesNeverHeld) {
  Start();
  Wallet().AddResource(BXTags::Resource_Rock, 2);
  MakePopup();
  UI().ShowScreen(BXScreens::Screens_ResourceConversion);
  // Wood was never added, so its row is hidden, while 2 rock at 3 show 6.
  EXPECT_FALSE(wood_.view->GetGameObject().ActiveSelf());
  EXPECT_TRUE(rock_.view->GetGameObject().ActiveSelf());
  EXPECT_EQ(rock_.money->GetText(), "6");
}

TEST_F(SellingPopupTest, SellAllSellsEveryRowWithSomethingToSellOnce) {
  Start();
  Wallet().AddResource(BXTags::Resource_Wood, 5);
  // Adding zero gives rock nothing to sell, so it must cause no sale event. Only the 5 wood at 2
  // are paid, which makes 10.
  Wallet().AddResource(BXTags::Resource_Rock, 0);
  MakePopup();
  UI().ShowScreen(BXScreens::Screens_ResourceConversion);

  sellAll_->Press();
  EXPECT_EQ(sales, (std::vector<std::pair<std::string, int>>{{"Resource/Wood", 5}}));
  EXPECT_EQ(Count(BXTags::Resource_Wood), 0);
  EXPECT_EQ(Count(BXTags::Resource_Money), 10);
  EXPECT_EQ(wood_.count->GetText(), "0");
}

TEST_F(SellingPopupTest, SellAllTakesHiddenRowsAlongAndLeavesTheirVisibility) {
  Start();
  MakePopup();
  UI().ShowScreen(BXScreens::Screens_ResourceConversion);
  // Both resources are still unknown when the popup opens, so the rows start hidden. Goods added
  // later are sold all the same, 3 x 2 + 1 x 3 = 9, but neither the change nor the sale shows the
  // wood row again.
  ASSERT_FALSE(wood_.view->GetGameObject().ActiveSelf());
  Wallet().AddResource(BXTags::Resource_Wood, 3);
  Wallet().AddResource(BXTags::Resource_Rock, 1);

  sellAll_->Press();
  EXPECT_EQ(sales, (std::vector<std::pair<std::string, int>>{{"Resource/Wood", 3}, {"Resource/Rock", 1}}));
  EXPECT_EQ(Count(BXTags::Resource_Money), 9);
  EXPECT_FALSE(wood_.view->GetGameObject().ActiveSelf());
}

TEST_F(SellingPopupTest, AResourceWithoutAPriceRecordIsKeptAndTheSaleReported) {
  platform::testing::LogCapture log;
  Start();
  const BXTag gold{"6c1b7f3e-0000-4000-8000-00000000c01d", "Resource/Gold"};
  Wallet().AddResource(gold, 4);
  Row row = MakeRow(gold, "Gold");
  Engine().Step();
  row.sell->Press();
  // The sale is refused before anything is taken: the gold stays, no money is paid and no event is
  // sent. The single error also means that drawing the unpriced row logs none of its own.
  EXPECT_EQ(Count(gold), 4);
  EXPECT_EQ(Count(BXTags::Resource_Money), 0);
  EXPECT_TRUE(sales.empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_EQ(row.money->GetText(), "0");
}

TEST_F(SellingPopupTest, ProceedsBeyondWhatTheWalletHoldsStopAtItsLimit) {
  Start();
  // At 3 each this is worth 3,000,000,000, more than an int can hold (2,147,483,647). Plain int
  // arithmetic would overflow, so both the label and the payment are expected to stop at the
  // maximum.
  Wallet().AddResource(BXTags::Resource_Rock, 1'000'000'000);
  Row row = MakeRow(BXTags::Resource_Rock, "Rock");
  Engine().Step();
  // No popup is opened here, so the row is redrawn by hand before its label is read.
  row.view->UpdateView();
  EXPECT_EQ(row.money->GetText(), std::to_string(std::numeric_limits<int>::max()));
  row.sell->Press();
  EXPECT_EQ(Count(BXTags::Resource_Money), std::numeric_limits<int>::max());
  // All the rock is taken, although the value above the limit is not paid.
  EXPECT_EQ(Count(BXTags::Resource_Rock), 0);
}

}  // namespace
}  // namespace game
