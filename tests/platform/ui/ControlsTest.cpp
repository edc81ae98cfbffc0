/*
 * Drives buttons, toggles and sliders through an EventSystem as a pointer would, and checks their
 * state, their looks and the callbacks they send. Tests place controls around the middle of a 1080
 * x 1920 screen, press and release at screen points, and collect the callbacks in local vectors or
 * counters. Setters are also called directly, to separate what a control does by itself from what
 * the pointer makes it do. The slider tests extend the same fixture with a fill and a handle whose
 * anchors follow the value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui::testing {
namespace {

class ControlsTest : public UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
  }

  // The position is an offset from the middle of the canvas: at scale 1 an x of -300 puts the
  // control's centre at screen x = 240. The image gives the control a graphic to be hit and
  // tinted, and is added before the control itself.
  template <class Control>
  Control& MakeControl(const std::string& name, Vec2 position, Vec2 size = Vec2(200.0f)) {
    RectTransform& rect = MakeElement(name, canvas_->GetGameObject(), position, size);
    rect.GetGameObject().AddBehaviour<Image>();
    return rect.GetGameObject().AddBehaviour<Control>();
  }

  // Press and release at the same point, with no engine step between them, so a click has to be
  // handled within these two calls.
  void Tap(Vec2 point) {
    events_.PointerDown(point);
    events_.PointerUp(point);
  }

  static constexpr Vec2 kCentre{540.0f, 960.0f};

  // Declared in the derived fixture, so it is built after the engine_ it refers to and destroyed
  // before it.
  EventSystem events_{engine_};
  Canvas* canvas_ = nullptr;
};

// ---- buttons ----

TEST_F(ControlsTest, ButtonClickRunsHandlersInTheOrderAdded) {
  auto& button = MakeControl<Button>("Button", Vec2(0.0f));
  std::vector<int> order;
  button.OnClick().Listen([&] { order.push_back(1); });
  // Kept in a variable so that this one handler can be removed later; the two added with Listen()
  // stay.
  Subscription second = button.OnClick().Subscribe([&] { order.push_back(2); });
  button.OnClick().Listen([&] { order.push_back(3); });
  Tap(kCentre);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  second.Reset();
  Tap(kCentre);
  // Removing the middle handler leaves the other two in their order: the second tap adds 1 and 3.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST_F(ControlsTest, ButtonIsPressedFromPressToReleaseAndTintsItsGraphic) {
  auto& button = MakeControl<Button>("Button", Vec2(0.0f));
  Image& image = *button.GetGameObject().GetBehaviour<Image>();
  events_.PointerDown(kCentre);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.Tint(), button.PressedTint());
  // The button covers x from 440 to 640 and y from 860 to 1060, so this point is well outside.
  // Leaving the button with the pointer held does not end the press; the release does.
  events_.PointerMove({100.0f, 100.0f});
  EXPECT_TRUE(button.IsPressed());
  events_.PointerUp({100.0f, 100.0f});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(image.Tint(), button.NormalTint());
}

TEST_F(ControlsTest, NonInteractableButtonNeitherClicksNorLooksPressed) {
  auto& button = MakeControl<Button>("Button", Vec2(0.0f));
  int clicks = 0;
  button.OnClick().Listen([&] { ++clicks; });
  button.SetInteractable(false);
  events_.PointerDown(kCentre);
  EXPECT_FALSE(button.IsPressed());
  events_.PointerUp(kCentre);
  // A direct call that bypasses the pointer; it has to obey the interactable flag as well.
  button.Press();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.GetGameObject().GetBehaviour<Image>()->Tint(), button.DisabledTint());
}

TEST_F(ControlsTest, ButtonUnderANonInteractableGroupTakesTheDisabledLookInTheNextFrame) {
  auto& button = MakeControl<Button>("Button", Vec2(0.0f));
  auto& group = canvas_->GetGameObject().AddBehaviour<CanvasGroup>();
  // Lets the button settle under an interactable group first, so that the later tint comes from
  // the change.
  engine_.Step();
  group.SetInteractable(false);
  // The query already answers from the group's new state, while the tint is checked after another
  // step. The button's own SetInteractable() needs no such step in the test above.
  EXPECT_FALSE(button.IsInteractable());
  engine_.Step();
  EXPECT_EQ(button.GetGameObject().GetBehaviour<Image>()->Tint(), button.DisabledTint());
}

// ---- toggles ----

TEST_F(ControlsTest, ToggleClickFlipsAndReportsTheNewValue) {
  auto& toggle = MakeControl<Toggle>("Toggle", Vec2(0.0f));
  RectTransform& check = MakeElement("Check", toggle.GetGameObject(), Vec2(0.0f), Vec2(50.0f));
  Image& checkImage = check.GetGameObject().AddBehaviour<Image>();
  // The check lies over the middle of the toggle, where the taps land; without this it could be
  // hit in place of the toggle's own image once it is shown.
  checkImage.SetRaycastTarget(false);
  toggle.SetCheckGraphic(&checkImage);
  // Assigning the graphic applies the current value to it at once, here off.
  EXPECT_FALSE(checkImage.Enabled());

  std::vector<bool> reported;
  toggle.OnValueChanged().Listen([&](bool value) { reported.push_back(value); });
  Tap(kCentre);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(checkImage.Enabled());
  Tap(kCentre);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(checkImage.Enabled());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ToggleSetWithoutNotifyOrToTheSameValueReportsNothing) {
  auto& toggle = MakeControl<Toggle>("Toggle", Vec2(0.0f));
  int reports = 0;
  toggle.OnValueChanged().Listen([&](bool) { ++reports; });
  // The first call changes the value with notification turned off. The second may notify but finds
  // the value already true, so neither reaches the handler.
  toggle.SetIsOn(true, false);
  toggle.SetIsOn(true);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(reports, 0);
}

TEST_F(ControlsTest, ToggleReleasedElsewhereDoesNotFlip) {
  auto& toggle = MakeControl<Toggle>("Toggle", Vec2(0.0f));
  events_.PointerDown(kCentre);
  // Outside the toggle's 200 px square, so press and release do not make a click.
  events_.PointerUp({100.0f, 100.0f});
  EXPECT_FALSE(toggle.IsOn());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndTheOneOnCannotBeClickedOff) {
  auto& group = canvas_->GetGameObject().AddBehaviour<ToggleGroup>();
  auto& left = MakeControl<Toggle>("Left", Vec2(-300.0f, 0.0f));
  auto& right = MakeControl<Toggle>("Right", Vec2(300.0f, 0.0f));
  left.SetGroup(&group);
  right.SetGroup(&group);
  std::vector<std::string> reports;
  left.OnValueChanged().Listen([&](bool on) { reports.push_back(on ? "left on" : "left off"); });
  right.OnValueChanged().Listen([&](bool on) { reports.push_back(on ? "right on" : "right off"); });

  Tap({240.0f, 960.0f});
  Tap({840.0f, 960.0f});
  EXPECT_FALSE(left.IsOn());
  EXPECT_TRUE(right.IsOn());
  // Tapping the toggle that is already on changes nothing and adds no report, because the group
  // does not yet allow switching off.
  Tap({840.0f, 960.0f});
  EXPECT_TRUE(right.IsOn());
  // The toggle that loses reports before the one that wins, so a handler for "right on" runs after
  // "left off" has been sent.
  EXPECT_EQ(reports, (std::vector<std::string>{"left on", "left off", "right on"}));

  group.SetAllowSwitchOff(true);
  Tap({840.0f, 960.0f});
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, DestroyedToggleLeavesItsGroup) {
  auto& group = canvas_->GetGameObject().AddBehaviour<ToggleGroup>();
  auto& left = MakeControl<Toggle>("Left", Vec2(-300.0f, 0.0f));
  auto& right = MakeControl<Toggle>("Right", Vec2(300.0f, 0.0f));
  left.SetGroup(&group);
  right.SetGroup(&group);
  engine_.Destroy(left.GetGameObject());
  engine_.Step();
  // The group hands out plain pointers, so an entry for the destroyed toggle would dangle.
  EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&right}));
  // Switching a member on makes the group deal with its members again, now without the destroyed
  // one.
  right.SetIsOn(true);
  EXPECT_TRUE(group.AnyTogglesOn());
}

// ---- sliders ----

// A 400 px wide slider centred on the screen (x from 340 to 740) whose fill
// area spans it; the fill and the handle are children of the fill area.
class SliderTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Comes first because MakeControl() reads canvas_, which the base sets.
    ControlsTest::SetUp();
    slider_ = &MakeControl<Slider>("Slider", Vec2(0.0f), Vec2(400.0f, 40.0f));
    RectTransform& area = MakeElement("FillArea", slider_->GetGameObject());
    // Stretched anchors with a zero size delta make the area exactly as large as the slider.
    area.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    area.SetSizeDelta(Vec2(0.0f));
    fill_ = &MakeElement("Fill", area.GetGameObject());
    // With no size of its own, the fill gets its extent entirely from the anchors the slider sets.
    fill_->SetSizeDelta(Vec2(0.0f));
    fill_->GetGameObject().AddBehaviour<Image>();
    handle_ = &MakeElement("Handle", area.GetGameObject(), Vec2(0.0f), Vec2(20.0f));
    slider_->SetFillRect(fill_);
    slider_->SetHandleRect(handle_);
    slider_->OnValueChanged().Listen([this](float value) { reported_.push_back(value); });
  }

  Slider* slider_ = nullptr;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> reported_;
};

// Press and dragTo are screen pixels; expected is in the units of the range, not a fraction.
struct DragCase {
  const char* name;
  SliderDirection direction;
  float minValue;
  float maxValue;
  bool wholeNumbers;
  Vec2 press;
  Vec2 dragTo;
  float expected;
};

class SliderDragTest : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, ValueFollowsTheDragAlongTheTrack) {
  const DragCase& c = GetParam();
  slider_->SetDirection(c.direction);
  slider_->SetRange(c.minValue, c.maxValue);
  slider_->SetWholeNumbers(c.wholeNumbers);
  // Direction, range and rounding are set before the press. The press lands mid-track and the move
  // then decides the value by its position, not by the distance dragged.
  events_.PointerDown(c.press);
  events_.PointerMove(c.dragTo);
  events_.PointerUp(c.dragTo);
  EXPECT_NEAR(slider_->Value(), c.expected, 1e-4f);
}

// The fraction is (x - 340) / 400. Quarter: 100 / 400 = 0.25, and RightToLeft takes the rest,
// 0.75. RangeMapped: 0.75 of the way from 10 to 20 is 17.5. WholeNumbersRound: 0.325 of 10 is
// 3.25, rounded to 3. PastTheEndClamps also leaves the track vertically, which neither ends the
// drag nor affects the value.
INSTANTIATE_TEST_SUITE_P(
    Drags, SliderDragTest,
    ::testing::Values(
        DragCase{"Quarter", SliderDirection::LeftToRight, 0, 1, false, {540, 960}, {440, 960}, 0.25f},
        DragCase{"PastTheEndClamps", SliderDirection::LeftToRight, 0, 1, false, {540, 960}, {1000, 200}, 1.0f},
        DragCase{"BeforeTheStartClamps", SliderDirection::LeftToRight, 0, 1, false, {540, 960}, {0, 960}, 0.0f},
        DragCase{"RightToLeft", SliderDirection::RightToLeft, 0, 1, false, {540, 960}, {440, 960}, 0.75f},
        DragCase{"RangeMapped", SliderDirection::LeftToRight, 10, 20, false, {540, 960}, {640, 960}, 17.5f},
        DragCase{"WholeNumbersRound", SliderDirection::LeftToRight, 0, 10, true, {540, 960}, {470, 960}, 3.0f}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(SliderTest, FillAndHandleAreAnchoredAtTheValue) {
  slider_->SetValue(0.3f);
  EXPECT_EQ(fill_->AnchorMin(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(fill_->AnchorMax(), Vec2(0.3f, 1.0f));
  // 0.3 of the 400 px track is 120 px, so the fill runs from x = 340 to 460, where the handle is
  // centred.
  ExpectRect(fill_->WorldRect(), {340.0f, 940.0f, 120.0f, 40.0f});
  EXPECT_NEAR(handle_->WorldRect().Center().x, 460.0f, 1e-3f);
  slider_->SetDirection(SliderDirection::BottomToTop);
  // A vertical direction moves the value to the y anchor and stretches the fill across x.
  EXPECT_EQ(fill_->AnchorMax(), Vec2(1.0f, 0.3f));
}

TEST_F(SliderTest, ValueIsClampedAndReportedOncePerChange) {
  slider_->SetValue(2.0f);
  slider_->SetValue(1.0f);
  slider_->SetValue(-1.0f);
  slider_->SetValueWithoutNotify(0.5f);
  // From the initial 0, setting 2 is clamped and reported as 1; setting 1 again is no change; -1
  // is reported as 0. The silent set to 0.5 leaves no entry but does change the value.
  EXPECT_EQ(reported_, (std::vector<float>{1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(slider_->Value(), 0.5f);
  EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 0.5f);
}

TEST_F(SliderTest, NarrowingTheRangeClampsTheValue) {
  slider_->SetRange(0.0f, 10.0f);
  slider_->SetValue(8.0f);
  slider_->SetRange(0.0f, 5.0f);
  // 8 lies above the new maximum and is pulled down to 5, which is the full end of the new range.
  EXPECT_FLOAT_EQ(slider_->Value(), 5.0f);
  EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
  slider_->SetInteractable(false);
  // On an interactable slider this press alone would set 0.75.
  events_.PointerDown({640.0f, 960.0f});
  events_.PointerMove({700.0f, 960.0f});
  events_.PointerUp({700.0f, 960.0f});
  EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
  EXPECT_TRUE(reported_.empty());
}

}  // namespace
}  // namespace platform::ui::testing
