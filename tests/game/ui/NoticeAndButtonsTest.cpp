/*
 * Checks two HUD widgets on a headless engine: the notice that a resource is short, and the button
 * that switches vibration. A request to the wallet sets the notice's text and starts tweens on its
 * label, which RunSeconds() drives frame by frame. A button press goes through the settings
 * service to the store and swaps the sprite. StartServices() has to come before a view is made,
 * since making one injects it from the container.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/generated/BXTags.h"
#include "game/ui/NotEnoughNotificateView.h"
#include "game/ui/VibroButtonView.h"
#include "platform/core/Transform.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

using brevix::BXTag;

struct NoticeTextCase {
  std::string name;
  BXTag tag;
  std::string text;
};

// NoticeText is called on the class itself, so these cases need neither an engine nor services.
class NoticeTextTest : public ::testing::TestWithParam<NoticeTextCase> {};

TEST_P(NoticeTextTest, NamesTheMissingResource) {
  EXPECT_EQ(NotEnoughNotificateView::NoticeText(GetParam().tag), GetParam().text);
}

// Rock reads as stones and not by its own name. A tag that is none of the three resources, the
// empty one included, gives the bare prefix with its trailing space.
INSTANTIATE_TEST_SUITE_P(Tags, NoticeTextTest,
                         ::testing::Values(NoticeTextCase{"Money", BXTags::Resource_Money, "Not enough money"},
                                           NoticeTextCase{"Rock", BXTags::Resource_Rock, "Not enough stones"},
                                           NoticeTextCase{"Wood", BXTags::Resource_Wood, "Not enough wood"},
                                           NoticeTextCase{"Tool", BXTags::CraftTool_Axe, "Not enough "},
                                           NoticeTextCase{"None", BXTag{}, "Not enough "}),
                         [](const auto& info) { return info.param.name; });

class NoticeTest : public testing::HudTest {
 protected:
  // Off zero, so that both the move to y 0 and the return can be seen.
  static constexpr platform::Vec3 kRest{0.0f, 2.0f, 0.0f};

  NotEnoughNotificateView& MakeNotice() {
    platform::GameObject& holder = MakeObject("Notice");
    label_ = &MakeText("Label", &holder);
    // The label is put in its rest state, raised and at scale 0, before the view starts; the end
    // of a notice must bring it back here.
    label_->GetTransform().SetLocalPosition(kRest);
    label_->GetTransform().SetLocalScale(platform::Vec3(0.0f));
    auto& view = holder.AddBehaviour<NotEnoughNotificateView>();
    view.text = label_;
    return Started(view);
  }
  [[nodiscard]] platform::Transform& Label() { return label_->GetTransform(); }

  // Null until MakeNotice() has run, and Label() dereferences it.
  platform::ui::Text* label_ = nullptr;
};

TEST_F(NoticeTest, GrowsInStaysAndGoesBackToRest) {
  StartServices();
  NotEnoughNotificateView& view = MakeNotice();
  Wallet().NotEnoughResource(BXTags::Resource_Rock);
  EXPECT_EQ(label_->GetText(), "Not enough stones");
  EXPECT_TRUE(view.IsShowing());
  RunSeconds(0.5);
  // After 0.5 s, which is 32 frames, the label has grown from scale 0 to 1 and moved from y 2 to
  // 0.
  EXPECT_NEAR(Label().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Label().LocalPosition().y, 0.0f, 1e-4f);
  // The label is still at full size at 2.5 s, and the notice is over by 2.75 s.
  RunSeconds(2.0);
  EXPECT_NEAR(Label().LocalScale().x, 1.0f, 1e-4f);
  RunSeconds(0.25);
  EXPECT_FALSE(view.IsShowing());
  EXPECT_EQ(Label().LocalScale(), platform::Vec3(0.0f));
  EXPECT_EQ(Label().LocalPosition(), kRest);
}

TEST_F(NoticeTest, ASecondRequestWhileShowingChangesNothing) {
  StartServices();
  NotEnoughNotificateView& view = MakeNotice();
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  RunSeconds(1.0);
  // The count reveals a second animation started over the first, which the text alone would not
  // show.
  const int tweensBefore = Tweens().ActiveTweenCount();
  Wallet().NotEnoughResource(BXTags::Resource_Money);
  EXPECT_EQ(label_->GetText(), "Not enough wood");
  EXPECT_EQ(Tweens().ActiveTweenCount(), tweensBefore);
  // 1.0 + 1.75 = 2.75 s, the time by which a single notice is over, so the ignored request neither
  // prolonged it nor waited in a queue.
  RunSeconds(1.75);
  EXPECT_FALSE(view.IsShowing());
  Wallet().NotEnoughResource(BXTags::Resource_Money);
  EXPECT_EQ(label_->GetText(), "Not enough money");
  EXPECT_TRUE(view.IsShowing());
}

TEST_F(NoticeTest, ANoticeKilledFromOutsideRestsAndLetsTheNextOneIn) {
  StartServices();
  NotEnoughNotificateView& view = MakeNotice();
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  RunSeconds(0.25);
  // The kill ends the tweens while the notice is showing. The view has to clear its showing state
  // even so, or the next request would be ignored like the one in the test above.
  Tweens().Kill(Label());
  EXPECT_FALSE(view.IsShowing());
  EXPECT_EQ(Label().LocalPosition(), kRest);
  Wallet().NotEnoughResource(BXTags::Resource_Rock);
  EXPECT_EQ(label_->GetText(), "Not enough stones");
}

class VibroButtonTest : public testing::HudTest {
 protected:
  VibroButtonView& MakeVibroButton() {
    button_ = &MakeButton("Vibration");
    auto& view = button_->GetGameObject().AddBehaviour<VibroButtonView>();
    // The image and both sprites are set before Started() injects the view, because the first
    // sprite is checked with no click in between.
    view.image = button_->GetGameObject().GetBehaviour<platform::ui::Image>();
    // Index 0 is the sprite for on, index 1 the one for off.
    view.vibroSprites = {"ui/vibration-on.png", "ui/vibration-off.png"};
    return Started(view);
  }
  [[nodiscard]] std::string Sprite() const {
    return button_->GetGameObject().GetBehaviour<platform::ui::Image>()->Sprite();
  }

  // Null until MakeVibroButton() has run, and Sprite() dereferences it.
  platform::ui::Button* button_ = nullptr;
};

TEST_F(VibroButtonTest, EachClickSwitchesVibrationSavesItAndSwapsTheSprite) {
  StartServices();
  MakeVibroButton();
  EXPECT_EQ(Sprite(), "ui/vibration-on.png");

  button_->Press();
  EXPECT_FALSE(Settings().IsVibration());
  EXPECT_EQ(Sprite(), "ui/vibration-off.png");
  // No frame has run since the press, so the setting is saved within the click itself.
  EXPECT_EQ(Store().GetString("Settings"), R"({"IsVibrations":false,"IsMusic":true,"IsSFX":true})");

  button_->Press();
  EXPECT_TRUE(Settings().IsVibration());
  EXPECT_EQ(Sprite(), "ui/vibration-on.png");
}

TEST_F(VibroButtonTest, StartsWithTheSavedSetting) {
  // Written straight to the store before the services start, as if an earlier run had left it, so
  // the off sprite must appear without a click.
  Store().SetString("Settings", R"({"IsVibrations":false,"IsMusic":true,"IsSFX":true})");
  StartServices();
  MakeVibroButton();
  EXPECT_EQ(Sprite(), "ui/vibration-off.png");
}

}  // namespace
}  // namespace game
