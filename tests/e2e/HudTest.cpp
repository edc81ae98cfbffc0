/*
 * Checks what the player sees in the HUD and the popups by reading the scene's own texts, active
 * flags and opacities after real game actions. Most tests first write resource counts into a
 * preference store and then start the level on that folder, so the game loads them as a saved
 * game. Popups are opened either by broadcasting their event directly or by walking the player to
 * a building with a scripted joystick. Sales and purchases are then compared both in the services
 * and on the screen, and most tests end by requiring that no error was logged on the way.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/ui/service/IBXUIService.h"
#include "game/automation/InputScript.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXEvents.h"
#include "game/data/generated/BXScreens.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game::testing {
namespace {

constexpr const char* kUiPath = "scenes/UI.json";

// The HUD and the popups of the real UI scene over a prepared store.
class HudTest : public LevelFixture {
 protected:
  // Boots on a store that already holds these resource counts.
  void StartWith(int money, int wood, int rock) {
    // The folder has to be emptied before the counts are written. Handing it over in the settings
    // also matters, because StartGame makes a fresh folder only when the settings name none.
    const auto folder = FreshDataFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    {
      // The inner block ends this store's life before the level starts, so the game does not open
      // the same file while this one still holds it.
      platform::PreferenceStore store(folder / platform::PreferenceStore::kFileName);
      // The key is "Resource_" followed by the tag's name, such as "Resource/Money". A count of 0
      // is still written, and a saved 0 differs from no entry: the former shows its row in the
      // selling popup.
      store.SetInt("Resource_Resource/Money", money);
      store.SetInt("Resource_Resource/Wood", wood);
      store.SetInt("Resource_Resource/Rock", rock);
    }
    platform::RuntimeSettings settings;
    settings.userDataFolder = folder;
    StartLevel(settings);
  }

  // Walks from a root object down one child per name, so the path needs at least one name.
  // Inactive objects are found too, which lets tests check that a panel is hidden. A broken path
  // throws, which fails the test, and the message gives the last name of the path even when an
  // earlier one was missing.
  [[nodiscard]] platform::GameObject& Ui(std::initializer_list<std::string> path) {
    const platform::Scene* ui = Engine().FindSceneByPath(kUiPath);
    if (ui == nullptr) throw std::runtime_error("the UI scene is not loaded");
    auto name = path.begin();
    platform::GameObject* object = ui->FindRoot(*name);
    for (++name; object != nullptr && name != path.end(); ++name) object = object->FindChild(*name);
    if (object == nullptr) throw std::runtime_error("the UI scene has no " + *(path.end() - 1));
    return *object;
  }
  [[nodiscard]] std::string TextOf(std::initializer_list<std::string> path) {
    return Ui(path).GetBehaviour<platform::ui::Text>()->GetText();
  }
  [[nodiscard]] std::string CounterOf(const std::string& counter) {
    return TextOf({"Game Screen", "Safe Area", counter, "Panel", "Count"});
  }
  // Popups are judged by their canvas group's alpha: 0 is closed and 1 is fully shown.
  [[nodiscard]] float Opacity(const std::string& popup) {
    return Ui({"Popups", popup}).GetBehaviour<platform::ui::CanvasGroup>()->Alpha();
  }
  // Calls the button directly, without pointer input or a position on the canvas. The tests that
  // play a "tap" script go through the input instead.
  void Press(std::initializer_list<std::string> path) { Ui(path).GetBehaviour<platform::ui::Button>()->Press(); }

  brevix::BXContainer& Container() { return *brevix::BXContextRoot::Container(); }
  CraftResourcesService& Wallet() { return *Container().Resolve<CraftResourcesService>(); }
  void Broadcast(const brevix::BXEvent& event) { Container().Resolve<brevix::IBXEventsService>()->Broadcast<>(event); }
};

TEST_F(HudTest, TheCountersShowTheSavedCountsAndTheBackpackLoad) {
  // The load counts wood and rock but not money: 6 + 2 = 8 of the 10 a level 0 backpack holds.
  StartWith(40, 6, 2);
  EXPECT_EQ(CounterOf("Money Counter"), "40");
  EXPECT_EQ(CounterOf("Wood Counter"), "6");
  EXPECT_EQ(CounterOf("Rock Counter"), "2");
  EXPECT_TRUE(Ui({"Game Screen", "Safe Area", "Wood Counter", "Panel"}).ActiveSelf());
  EXPECT_EQ(TextOf({"Game Screen", "Safe Area", "Backpack Counter", "Load"}), "8 / 10");
  EXPECT_EQ(TextOf({"Game Screen", "Safe Area", "Energy Counter", "Energy"}), "0");

  Wallet().AddResource(BXTags::Resource_Wood, 1);
  // No frame is stepped after the wood is added, so the counter and the load must change within
  // the AddResource call itself.
  EXPECT_EQ(CounterOf("Wood Counter"), "7");
  EXPECT_EQ(TextOf({"Game Screen", "Safe Area", "Backpack Counter", "Load"}), "9 / 10");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, ACounterOfAResourceNeverHeldStaysHidden) {
  // Starts on an empty store, so rock has no saved entry at all; the first unit added reveals its
  // panel.
  StartLevel();
  EXPECT_FALSE(Ui({"Game Screen", "Safe Area", "Rock Counter", "Panel"}).ActiveSelf());
  Wallet().AddResource(BXTags::Resource_Rock, 1);
  EXPECT_TRUE(Ui({"Game Screen", "Safe Area", "Rock Counter", "Panel"}).ActiveSelf());
}

TEST_F(HudTest, TheSellersPopupSellsEveryResourceForMoneyAndClosesOnItsButton) {
  StartWith(3, 5, 0);
  EXPECT_EQ(Opacity("Selling Popup"), 0.0f);
  Broadcast(BXEvents::UI_ShowResourceConversionPopup);
  // The popup is given three frames to reach full opacity after the event, and the same again to
  // vanish after Close.
  Engine().RunFrames(3);
  EXPECT_EQ(Opacity("Selling Popup"), 1.0f);
  // Wood sells for 2 money each, so 5 wood offer 10, and with the 3 already held the sale ends at
  // 13.
  EXPECT_EQ(TextOf({"Popups", "Selling Popup", "Panel", "Rows", "Wood Row", "Money"}), "10");
  EXPECT_TRUE(Ui({"Popups", "Selling Popup", "Panel", "Rows", "Rock Row"}).ActiveSelf()) << "rock was saved, as 0";

  Press({"Popups", "Selling Popup", "Panel", "Sell All"});
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 13);
  EXPECT_EQ(CounterOf("Wood Counter"), "0");
  EXPECT_EQ(CounterOf("Money Counter"), "13");
  EXPECT_EQ(TextOf({"Popups", "Selling Popup", "Panel", "Rows", "Wood Row", "Count"}), "0");

  Press({"Popups", "Selling Popup", "Panel", "Close"});
  Engine().RunFrames(3);
  EXPECT_EQ(Opacity("Selling Popup"), 0.0f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, PayingForTheSellerOpensItsPopupWhoseSellAllTapTurnsTheRestOfTheWoodIntoMoney) {
  StartWith(0, 9, 0);
  // Down past the huts and left into the seller's zone, then stand: the seller takes its 5 wood,
  // rises to level 1, takes the player in again and sends its popup's event.
  InputScriptPlayer walk(Engine(), GetRuntime().Events(),
                         ParseInputScript("joystick 0 -1 136\njoystick -1 0 51\n", "to the seller"));
  // The walk lasts 136 + 51 = 187 frames, well inside the limit of 400. StepUntil gives -1 when it
  // runs out, hence the check for at least 0.
  ASSERT_GE(StepUntil([&] { return walk.Finished(); }, 400), 0);
  // Waiting for exactly 1 means the fade is over before the tap below is played.
  ASSERT_GE(StepUntil([&] { return Opacity("Selling Popup") == 1.0f; }, 1200), 0) << "the seller's popup never opened";
  // Of 9 wood the seller keeps 5, and the remaining 4 are worth 8 money.
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 4);
  EXPECT_EQ(TextOf({"Popups", "Selling Popup", "Panel", "Rows", "Wood Row", "Money"}), "8");

  InputScriptPlayer tap(Engine(), GetRuntime().Events(), ParseInputScript("tap 540 695\n", "sell all"));
  ASSERT_GE(StepUntil([&] { return tap.Finished(); }, 10), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 8);
  EXPECT_EQ(CounterOf("Money Counter"), "8");
  EXPECT_EQ(CounterOf("Wood Counter"), "0");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, PayingForTheUpgradeHutOpensItsPopupWhereATapBuysABiggerBackpack) {
  StartWith(30, 10, 0);
  // Down past the huts and right into the upgrade hut's zone, then stand: the hut takes its 8 wood,
  // rises to level 1, takes the player in again and sends its popup's event.
  InputScriptPlayer walk(Engine(), GetRuntime().Events(),
                         ParseInputScript("joystick 0 -1 136\njoystick 1 0 51\n", "to the upgrade hut"));
  ASSERT_GE(StepUntil([&] { return walk.Finished(); }, 400), 0);
  ASSERT_GE(StepUntil([&] { return Opacity("Upgrade Popup") == 1.0f; }, 1200), 0) << "the hut's popup never opened";
  // 10 wood less the hut's 8 leaves 2, which is also the load shown after the purchase.
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 2);
  EXPECT_TRUE(Ui({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row"}).ActiveSelf());
  EXPECT_EQ(TextOf({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row", "Buy", "Price"}), "25");

  // The backpack row's buy button (canvas position).
  InputScriptPlayer tap(Engine(), GetRuntime().Events(), ParseInputScript("tap 800 1115\n", "buy"));
  ASSERT_GE(StepUntil([&] { return tap.Finished(); }, 10), 0);
  EXPECT_EQ(Container().Resolve<PlayerService>()->GetBackpackLevel(), 1);
  // 30 money less the price of 25.
  EXPECT_EQ(CounterOf("Money Counter"), "5");
  EXPECT_EQ(TextOf({"Game Screen", "Safe Area", "Backpack Counter", "Load"}), "2 / 20");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, TheUpgradePopupShowsTheRowsReachedAndBuysABiggerBackpack) {
  StartWith(30, 0, 0);
  Broadcast(BXEvents::UI_ShowUpgradePlayerPopup);
  Engine().RunFrames(3);
  EXPECT_EQ(Opacity("Upgrade Popup"), 1.0f);
  EXPECT_TRUE(Ui({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row"}).ActiveSelf());
  EXPECT_FALSE(Ui({"Popups", "Upgrade Popup", "Panel", "Rows", "Axe Row"}).ActiveSelf())
      << "level 0 shows the first row";
  EXPECT_EQ(TextOf({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row", "Name"}), "Inventory");
  EXPECT_EQ(TextOf({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row", "Buy", "Price"}), "25");

  Press({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row", "Buy"});
  EXPECT_EQ(Container().Resolve<PlayerService>()->GetBackpackLevel(), 1);
  EXPECT_EQ(CounterOf("Money Counter"), "5");
  // Level 1 doubles the capacity from 10 to 20, and the load stays 0 because only money was saved
  // above zero.
  EXPECT_EQ(TextOf({"Game Screen", "Safe Area", "Backpack Counter", "Load"}), "0 / 20");
  EXPECT_EQ(TextOf({"Popups", "Upgrade Popup", "Panel", "Rows", "Backpack Row", "Level", "Level Label"}), "lvl 1");

  Press({"Popups", "Upgrade Popup", "Panel", "Close"});
  Engine().RunFrames(3);
  EXPECT_EQ(Opacity("Upgrade Popup"), 0.0f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
