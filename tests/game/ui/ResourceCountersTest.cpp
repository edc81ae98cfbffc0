/*
 * Puts the wood, backpack and energy counters on a test HUD and checks that their labels, punches
 * and shakes follow the wallet and player services. The tests start the services before the
 * counter, since its first text comes from them, then change a resource, raise the wallet's event
 * by hand or change a player value. Text is checked straight after the change, while tweens need
 * frames or seconds to run. Where a redraw itself is in question, the label is first overwritten
 * with "stale", so that a redraw to the same number still shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/generated/BXTags.h"
#include "game/ui/BackpackCapacityCounterView.h"
#include "game/ui/CraftResourceCounterView.h"
#include "game/ui/EnergyCounterView.h"
#include "platform/core/Transform.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

using brevix::BXTag;

class ResourceCounterTest : public testing::HudTest {
 protected:
  // A wood counter: its panel holds the label; the view sits on the panel's parent.
  CraftResourceCounterView& MakeWoodCounter() {
    // The tag, container and label are set before Started(view), because the start already draws
    // the count and decides whether the panel is visible.
    platform::GameObject& counter = MakeObject("Wood Counter");
    platform::GameObject& panel = MakeObject("Panel", &counter);
    label_ = &MakeText("Count", &panel);
    auto& view = counter.AddBehaviour<CraftResourceCounterView>();
    view.craftResourceTag = BXTags::Resource_Wood;
    view.containerObject = &panel;
    view.counterLabel = label_;
    return Started(view);
  }

  // The label's parent is the panel, not the counter object. Hiding the panel leaves the view's
  // own object active, so it can still react when the resource first arrives.
  [[nodiscard]] bool PanelShown() const { return label_->GetGameObject().Parent()->ActiveSelf(); }
  [[nodiscard]] bool Punching() { return Tweens().IsTweening(label_->GetTransform()); }
  [[nodiscard]] float LabelScale() const { return label_->GetTransform().LocalScale().x; }

  // Stays null until a counter is made. The helpers above dereference it unchecked, so a test must
  // build its counter before calling them.
  platform::ui::Text* label_ = nullptr;
};

TEST_F(ResourceCounterTest, StartsWithTheSavedCountAndNoPunch) {
  // The saved count has to be in the store before StartServices, which makes it available to the
  // wallet. Seeing "12" without a punch shows that the first draw does not count as a change.
  Store().SetInt("Resource_Resource/Wood", 12);
  StartServices();
  MakeWoodCounter();
  EXPECT_EQ(label_->GetText(), "12");
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(Punching());
}

TEST_F(ResourceCounterTest, ThePanelStaysHiddenUntilTheResourceIsSaved) {
  StartServices();
  MakeWoodCounter();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(label_->GetText(), "0");

  // Rock is a different resource, so neither the panel nor the text may react to it.
  Wallet().AddResource(BXTags::Resource_Rock, 4);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(label_->GetText(), "0");

  Wallet().AddResource(BXTags::Resource_Wood, 3);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(label_->GetText(), "3");
}

TEST_F(ResourceCounterTest, OnePunchPerChangedTotal) {
  StartServices();
  MakeWoodCounter();
  Wallet().AddResource(BXTags::Resource_Wood, 2);
  EXPECT_TRUE(Punching());
  Engine().RunFrames(2);
  const float midPunch = LabelScale();
  // Without this guard the comparison below would also pass if no punch were running, as the scale
  // would be 1 both times.
  ASSERT_NE(midPunch, 1.0f);

  // The same total again leaves the running punch alone.
  Wallet().OnCraftResourceCountChanged.Raise(BXTags::Resource_Wood, 2);
  EXPECT_EQ(LabelScale(), midPunch);
  // Together with the two frames above this makes ten, by which time the punch has ended and the
  // scale is exactly 1 again.
  Engine().RunFrames(8);
  EXPECT_FALSE(Punching());
  EXPECT_EQ(LabelScale(), 1.0f);

  // A new total starts a new punch from scale 1.
  Wallet().AddResource(BXTags::Resource_Wood, 1);
  EXPECT_EQ(label_->GetText(), "3");
  EXPECT_TRUE(Punching());
}

TEST_F(ResourceCounterTest, AChangeDuringAPunchRestartsItFromScaleOne) {
  StartServices();
  MakeWoodCounter();
  Wallet().AddResource(BXTags::Resource_Wood, 2);
  Engine().RunFrames(2);
  ASSERT_NE(LabelScale(), 1.0f);
  Wallet().AddResource(BXTags::Resource_Wood, 2);
  // No frame runs between the change and this check, so the scale is reset at once. The single
  // active tween shows that the old punch was replaced rather than joined by a second one, which
  // would make the scales add up or drift.
  EXPECT_EQ(LabelScale(), 1.0f);
  EXPECT_EQ(Tweens().ActiveTweenCount(), 1);
}

TEST_F(ResourceCounterTest, AnEventWithoutATagRedrawsEveryCounter) {
  StartServices();
  MakeWoodCounter();
  // An empty tag stands for all resources. No wood was added to the wallet, so the "9" must come
  // from the count the event carries.
  Wallet().OnCraftResourceCountChanged.Raise(BXTag{}, 9);
  EXPECT_EQ(label_->GetText(), "9");
}

TEST_F(ResourceCounterTest, ABackpackUpgradeRedrawsWithoutAPunch) {
  StartServices();
  MakeWoodCounter();
  Wallet().AddResource(BXTags::Resource_Wood, 5);
  // Lets the punch from the added wood finish. Otherwise the last check could not tell an old
  // punch from one started by the upgrade.
  Engine().RunFrames(10);
  label_->SetText("stale");
  Player().SetBackpackLevel(1);
  EXPECT_EQ(label_->GetText(), "5");
  EXPECT_FALSE(Punching());
}

class CounterShakeTest : public ResourceCounterTest {
 protected:
  [[nodiscard]] float Turn(const CraftResourceCounterView& view) const {
    // Euler angles are read here as 0 to 360, so a turn to the other side is mapped to a negative
    // value: 355 becomes -5, while 5 stays 5.
    float z = view.GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
};

TEST_F(CounterShakeTest, ShakesForItsOwnResourceOnly) {
  StartServices();
  CraftResourceCounterView& view = MakeWoodCounter();
  Wallet().NotEnoughResource(BXTags::Resource_Rock);
  EXPECT_FALSE(view.IsShaking());
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  EXPECT_TRUE(view.IsShaking());
  // At 0.2 s the first swing is at about -5 degrees. The half degree of tolerance allows for where
  // the frame steps fall.
  RunSeconds(0.2);
  EXPECT_NEAR(Turn(view), -5.0f, 0.5f);
}

TEST_F(CounterShakeTest, ARequestWhileShakingIsDroppedNotQueued) {
  StartServices();
  CraftResourceCounterView& view = MakeWoodCounter();
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  // The second request comes 0.5 s into a 0.8 s shake, and the checks follow at 0.95 s. A
  // restarted shake would run until 1.3 s and a queued one until 1.6 s, so a view at rest proves
  // that the request was dropped.
  RunSeconds(0.5);
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  // Left, right and back, and home: 0.8 s in all from the first request.
  RunSeconds(0.45);
  EXPECT_FALSE(view.IsShaking());
  EXPECT_NEAR(Turn(view), 0.0f, 1e-3f);
  EXPECT_EQ(view.GetTransform().LocalScale().x, 1.0f);
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  EXPECT_TRUE(view.IsShaking());
}

TEST_F(CounterShakeTest, AShakeKilledByACountPunchDoesNotBlockTheNextOne) {
  StartServices();
  // The label on the view's own object: the count punch kills every tween of it, the shake's too.
  platform::GameObject& counter = MakeObject("Wood Counter");
  label_ = &counter.AddBehaviour<platform::ui::Text>();
  auto& view = counter.AddBehaviour<CraftResourceCounterView>();
  view.craftResourceTag = BXTags::Resource_Wood;
  // No containerObject is set here, so the view also has to work without a panel to show or hide.
  view.counterLabel = label_;
  Started(view);

  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  Engine().RunFrames(3);
  Wallet().AddResource(BXTags::Resource_Wood, 1);
  // The shake never reaches its end here. A busy state cleared only on completion would stay set
  // and refuse the request below.
  EXPECT_FALSE(view.IsShaking());
  Wallet().NotEnoughResource(BXTags::Resource_Wood);
  EXPECT_TRUE(view.IsShaking());
}

class BackpackCounterTest : public testing::HudTest {
 protected:
  BackpackCapacityCounterView& MakeCounter(std::vector<BXTag> tags) {
    platform::GameObject& counter = MakeObject("Backpack Counter");
    label_ = &MakeText("Load", &counter);
    auto& view = counter.AddBehaviour<BackpackCapacityCounterView>();
    view.craftResourceTags = std::move(tags);
    view.counterLabel = label_;
    // The tags are in place before the start, like the label, so the first text already sums the
    // listed resources.
    return Started(view);
  }
  [[nodiscard]] bool Punching() { return Tweens().IsTweening(label_->GetTransform()); }

  platform::ui::Text* label_ = nullptr;
};

TEST_F(BackpackCounterTest, ShowsTheLoadAndPunchesWhenItChanges) {
  StartServices();
  MakeCounter({BXTags::Resource_Wood, BXTags::Resource_Rock});
  EXPECT_EQ(label_->GetText(), "0 / 10");
  EXPECT_FALSE(Punching());

  Wallet().AddResource(BXTags::Resource_Wood, 3);
  Wallet().AddResource(BXTags::Resource_Rock, 2);
  // 3 wood and 2 rock give a load of 5, against a capacity of 10 at the starting level and 20 at
  // level 1.
  EXPECT_EQ(label_->GetText(), "5 / 10");
  EXPECT_TRUE(Punching());
  Engine().RunFrames(10);

  // Money is not carried: its changes neither redraw nor punch.
  label_->SetText("stale");
  Wallet().AddResource(BXTags::Resource_Money, 7);
  EXPECT_EQ(label_->GetText(), "stale");
  EXPECT_FALSE(Punching());

  Player().SetBackpackLevel(1);
  EXPECT_EQ(label_->GetText(), "5 / 20");
  EXPECT_FALSE(Punching());
}

struct ListedTagsCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only, as
  // GoogleTest requires.
  std::string name;
  std::vector<BXTag> tags;
  // Whether a change of money must redraw a counter with these tags.
  bool moneyConcerns;
};

class BackpackListedTagsTest : public BackpackCounterTest, public ::testing::WithParamInterface<ListedTagsCase> {};

TEST_P(BackpackListedTagsTest, OnlyListedResourcesConcernTheCounter) {
  StartServices();
  MakeCounter(GetParam().tags);
  label_->SetText("stale");
  Wallet().AddResource(BXTags::Resource_Money, 7);
  EXPECT_EQ(label_->GetText() != "stale", GetParam().moneyConcerns);
}

// An empty list matches no resource, but an empty tag inside a list matches any. That is why
// "NoneElement" reacts to money although it names only wood.
INSTANTIATE_TEST_SUITE_P(Cases, BackpackListedTagsTest,
                         ::testing::Values(ListedTagsCase{"Empty", {}, false},
                                           ListedTagsCase{"WoodOnly", {BXTags::Resource_Wood}, false},
                                           ListedTagsCase{"NoneElement", {BXTags::Resource_Wood, BXTag{}}, true},
                                           ListedTagsCase{"Money", {BXTags::Resource_Money}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BackpackCounterTest, EnergyCounterShowsEveryChange) {
  StartServices();
  // Uses its own label and leaves the fixture's label_ null, so Punching() must not be called in
  // this test.
  platform::GameObject& counter = MakeObject("Energy Counter");
  platform::ui::Text& label = MakeText("Energy", &counter);
  Player().SetCurrentEnergyCount(1);
  auto& view = counter.AddBehaviour<EnergyCounterView>();
  view.counterLabel = &label;
  Started(view);
  EXPECT_EQ(label.GetText(), "1");
  Player().SetCurrentEnergyCount(3);
  EXPECT_EQ(label.GetText(), "3");
}

}  // namespace
}  // namespace game
