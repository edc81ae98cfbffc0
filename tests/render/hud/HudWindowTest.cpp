#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/automation/InputScript.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "platform/render/gl/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/render/GamePicture.h"
#include "tests/render/LevelWindowFixture.h"

namespace game::testing {
namespace {

// How wide the white ink of a number is: the columns that hold any.
int InkWidth(const platform::Image& image, Box box) {
  int first = -1;
  int last = -1;
  for (int x = box.left; x < box.right; ++x) {
    for (int y = box.top; y < box.bottom; ++y) {
      if (!IsInk(image.At(x, y))) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

bool SameInk(const platform::Image& a, const platform::Image& b, Box box) {
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (IsInk(a.At(x, y)) != IsInk(b.At(x, y))) return false;
    }
  }
  return true;
}

// The real game in a 540 x 960 window on a private X server, booted on a
// store that already holds some resources, up to its level.
class HudWindowTest : public LevelWindowFixture {
 protected:
  // Kept beside the test binary as <test>-<name>.png, to look at when a check fails.
  platform::Image Capture(int frames, const std::string& name) {
    return LevelWindowFixture::Capture(frames, TestName() + "-" + name);
  }

  // Plays the script through the pointer routing, as a finger on the window would.
  void Play(const std::string& script) {
    InputScriptPlayer player(game_->GetEngine(), game_->GetRuntime().Events(), ParseInputScript(script, "script"));
    for (int frame = 0; frame < 600 && !player.Finished(); ++frame) game_->GetEngine().Step();
    ASSERT_TRUE(player.Finished() && !player.Failed()) << "the script did not play";
  }

  [[nodiscard]] std::string CounterText(const std::string& counter) {
    const platform::Scene* ui = game_->GetEngine().FindSceneByPath("scenes/UI.json");
    const platform::GameObject* object = ui != nullptr ? ui->FindRoot("Game Screen") : nullptr;
    for (const char* name : {"Safe Area", counter.c_str(), "Panel", "Count"}) {
      object = object != nullptr ? object->FindChild(name) : nullptr;
    }
    if (object == nullptr) throw std::runtime_error("no counter " + counter);
    return object->GetBehaviour<platform::ui::Text>()->GetText();
  }
  [[nodiscard]] bool SellingPopupOpen() {
    const platform::Scene* ui = game_->GetEngine().FindSceneByPath("scenes/UI.json");
    const platform::GameObject* popups = ui != nullptr ? ui->FindRoot("Popups") : nullptr;
    const platform::GameObject* popup = popups != nullptr ? popups->FindChild("Selling Popup") : nullptr;
    return popup != nullptr && popup->GetBehaviour<platform::ui::CanvasGroup>()->Alpha() == 1.0f;
  }
  CraftResourcesService& Wallet() { return *brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>(); }
};

TEST_F(HudWindowTest, TheCountersShowTheHeldResourcesWithTheirNumbers) {
  LoadLevel({{"Resource_Resource/Money", 40}, {"Resource_Resource/Wood", 6}});
  const platform::Image image = Capture(10, "hud");
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_GT(Share(image, kMoneyIcon, IsCoin), 0.3) << "the coin of the money counter";
  EXPECT_GT(Share(image, kWoodIcon, IsBark), 0.12) << "the log of the wood counter";
  EXPECT_GT(Share(image, kMoneyNumber, IsInk), 0.01) << "a number beside the coin";
  EXPECT_GT(Share(image, kWoodNumber, IsInk), 0.01) << "a number beside the log";
  // "40" is two digits, "6" one: the ink of the money number is clearly the wider.
  EXPECT_EQ(CounterText("Money Counter"), "40");
  EXPECT_EQ(CounterText("Wood Counter"), "6");
  EXPECT_GT(InkWidth(image, kMoneyNumber), InkWidth(image, kWoodNumber) * 3 / 2);
  EXPECT_LT(Share(image, kRockPanel, IsPanel), 0.2) << "no rock was ever held: its counter stays hidden";

  // One more wood: the number on screen changes.
  Wallet().AddResource(BXTags::Resource_Wood, 1);
  const platform::Image after = Capture(10, "hud-after");
  EXPECT_EQ(CounterText("Wood Counter"), "7");
  EXPECT_FALSE(SameInk(image, after, kWoodNumber)) << "the wood number is redrawn";
  EXPECT_TRUE(SameInk(image, after, kMoneyNumber)) << "the money number is not";
}

TEST_F(HudWindowTest, WoodChoppedFromATreeComesUpOnTheWoodCounter) {
  LoadLevel({});
  const platform::Image before = Capture(10, "before");
  EXPECT_LT(Share(before, kWoodIcon, IsBark), 0.02) << "no wood yet: no wood counter";

  // From the spawn point up and left to the first tree, then stand there while the character chops it down.
  Play("joystick 0 1 26\njoystick -1 0 70\nwait 300\n");
  ASSERT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 4) << "the tree's four parts";

  const platform::Image after = Capture(10, "after");
  EXPECT_EQ(CounterText("Wood Counter"), "4");
  EXPECT_GT(Share(after, kWoodIcon, IsBark), 0.12) << "the wood counter has come up";
  EXPECT_GT(Share(after, kWoodNumber, IsInk), 0.01) << "with its number";
}

TEST_F(HudWindowTest, ATapOnTheSellersSellAllButtonTurnsTheWoodIntoMoneyOnScreen) {
  LoadLevel({{"Resource_Resource/Wood", 9}});
  const platform::Image before = Capture(10, "before");
  EXPECT_LT(Share(before, kMoneyIcon, IsCoin), 0.05) << "no money was ever held: no money counter yet";
  EXPECT_GT(Share(before, kWoodNumber, IsInk), 0.01);

  // Into the seller's zone: the seller takes its 5 wood, rises and opens its popup.
  Play("joystick 0 -1 136\njoystick -1 0 51\n");
  for (int frame = 0; frame < 1200 && !SellingPopupOpen(); ++frame) game_->GetEngine().Step();
  ASSERT_TRUE(SellingPopupOpen()) << "the seller's popup never opened";
  Capture(10, "popup");
  ASSERT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 4);

  // The sell-all button at the bottom of the popup, then its close button (canvas positions).
  Play("tap 540 695\nwait 5\ntap 900 1270\nwait 5\n");
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 8);
  EXPECT_FALSE(SellingPopupOpen()) << "closed by its button";

  const platform::Image after = Capture(10, "after");
  EXPECT_GT(Share(after, kMoneyIcon, IsCoin), 0.3) << "the money counter has come up";
  EXPECT_GT(Share(after, kMoneyNumber, IsInk), 0.01);
  EXPECT_EQ(CounterText("Money Counter"), "8");
  EXPECT_EQ(CounterText("Wood Counter"), "0");
  EXPECT_FALSE(SameInk(before, after, kWoodNumber)) << "the wood number went from 9 to 0";
}

}  // namespace
}  // namespace game::testing
