/*
 * Sends presses, moves, releases and cancels by pointer id into an event system and checks which
 * objects receive them, in what order and with what data. Objects carrying a recorder write down
 * what reaches them, so a test reads as input at screen points followed by a comparison of logs.
 * The press decides the receiver: the drags and the release that follow go to the object that took
 * it, and a click is added when the release lands on that object again. Later tests vary what can
 * be hit, through draw order, canvas sorting, raycast flags, canvas groups and world-space rays.
 * The fixtures build the scene first, because every hit depends on it.
 */
#include <gtest/gtest.h>

#include "PointerRecorder.h"
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace platform::ui::testing {
namespace {

using Log = std::vector<std::string>;

// A 1080 x 1920 screen with one canvas at scale 1 and two 200 x 200 targets:
// A centred at (340, 960) and B centred at (740, 960).
class EventSystemTest : public UiFixture {
 protected:
  // The canvas centre is (540, 960), so the offsets of 200 px put A on x 240..440 and B on x
  // 640..840, both on y 860..1060. The canvas must exist before the targets, which are parented to
  // it.
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
    a_ = &MakeTarget("A", canvas_->GetGameObject(), Vec2(-200.0f, 0.0f));
    b_ = &MakeTarget("B", canvas_->GetGameObject(), Vec2(200.0f, 0.0f));
  }

  // The Image is what the pointer can hit and the recorder is what receives the event, so a target
  // needs both. The order of calls matters too: a target made later under the same parent lies
  // above the earlier ones.
  PointerRecorder& MakeTarget(const std::string& name, GameObject& parent, Vec2 position, Vec2 size = Vec2(200.0f)) {
    RectTransform& rect = MakeElement(name, parent, position, size);
    rect.GetGameObject().AddBehaviour<Image>();
    return rect.GetGameObject().AddBehaviour<PointerRecorder>();
  }

  static constexpr Vec2 kOnA{340.0f, 960.0f};
  static constexpr Vec2 kOnB{740.0f, 960.0f};
  // In the 200 px gap between A and B and also far below both, so it hits neither.
  static constexpr Vec2 kNowhere{540.0f, 300.0f};

  EventSystem events_{engine_};
  Canvas* canvas_ = nullptr;
  PointerRecorder* a_ = nullptr;
  PointerRecorder* b_ = nullptr;
};

// The 10 px move stays inside A, whose right edge is at x 440. It is reported as a drag at once
// and does not rule out the click, which comes after the up.
TEST_F(EventSystemTest, PressDragAndReleaseOverTheTargetEndInAClick) {
  events_.PointerDown(kOnA);
  events_.PointerMove(kOnA + Vec2(10.0f, 0.0f));
  events_.PointerUp(kOnA + Vec2(10.0f, 0.0f));
  EXPECT_EQ(a_->log, (Log{"down 340,960", "drag 350,960", "up 350,960", "click 350,960"}));
  EXPECT_TRUE(b_->log.empty());
}

// Once A has the press, moves and the release go to A wherever the pointer is. No click follows,
// since the release lies over B.
TEST_F(EventSystemTest, PressIsCapturedAcrossADragThatLeavesTheRect) {
  events_.PointerDown(kOnA);
  events_.PointerMove(kNowhere);
  events_.PointerMove(kOnB);
  events_.PointerUp(kOnB);
  EXPECT_EQ(a_->log, (Log{"down 340,960", "drag 540,300", "drag 740,960", "up 740,960"}));
  EXPECT_TRUE(b_->log.empty()) << "B lies under the release but never took the press";
}

// Each recorded event is a copy, so the first one still shows the state at the press. The size
// check must stop the test on failure, because back() and front() need a non-empty list.
TEST_F(EventSystemTest, EventDataCarriesDeltaPressPositionAndTargets) {
  events_.PointerDown(kOnA, 3);
  events_.PointerMove(kOnA + Vec2(5.0f, -7.0f), 3);
  events_.PointerMove(kOnB, 3);
  ASSERT_EQ(a_->events.size(), 3u);
  const PointerEventData& last = a_->events.back();
  EXPECT_EQ(last.pointerId, 3);
  EXPECT_EQ(last.pressPosition, kOnA);
  // The delta counts from the previous move, not from the press: (740, 960) - (345, 953) = (395,
  // 7).
  EXPECT_EQ(last.delta, kOnB - (kOnA + Vec2(5.0f, -7.0f)));
  EXPECT_TRUE(last.dragging);
  EXPECT_EQ(last.pointerPress.Get(), &a_->GetGameObject());
  EXPECT_EQ(last.pointerDrag.Get(), &a_->GetGameObject());
  EXPECT_EQ(last.pointerPressRaycast.Get(), &a_->GetGameObject());
  // Of the four targets only this one follows the pointer. The others stay on A, which holds the
  // press.
  EXPECT_EQ(last.pointerCurrentRaycast.Get(), &b_->GetGameObject());
  EXPECT_FALSE(a_->events.front().dragging);
}

// One run of a path. The path needs at least one point, since its first is pressed and its last
// released; a single point means a tap without moves.
struct ClickCase {
  const char* name;
  std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
  Log expectedA;
  Log expectedB;
};

// The fixture already derives from the gtest base, so the parameter comes in through
// WithParamInterface rather than TestWithParam, which would bring in that base a second time.
class ClickTableTest : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTableTest, ClickOnlyWhenReleasedOverTheObjectThatTookThePress) {
  const ClickCase& c = GetParam();
  events_.PointerDown(c.path.front());
  // Starts at 1 because point 0 was the press. The release below repeats the last point, so the
  // number of drags equals the number of moves: three points give two drags.
  for (std::size_t i = 1; i < c.path.size(); ++i) events_.PointerMove(c.path[i]);
  events_.PointerUp(c.path.back());
  auto kinds = [](const Log& log) {
    Log only;
    // Cuts each entry at its first space, "down 340,960" becoming "down", so the table needs no
    // coordinates.
    for (const std::string& entry : log) only.push_back(entry.substr(0, entry.find(' ')));
    return only;
  };
  EXPECT_EQ(kinds(a_->log), c.expectedA);
  EXPECT_EQ(kinds(b_->log), c.expectedB);
}

// AOutAndBack shows that leaving A does not spoil the click, as only the release point counts:
// (345, 965) is inside A again. NowhereToA shows the reverse: a press that hit nothing is not
// picked up by A later. The row names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClickTableTest,
    ::testing::Values(
        ClickCase{"StayOnA", {{340, 960}}, {"down", "up", "click"}, {}},
        ClickCase{"AToB", {{340, 960}, {740, 960}}, {"down", "drag", "up"}, {}},
        ClickCase{"NowhereToA", {{540, 300}, {340, 960}}, {}, {}},
        ClickCase{"AOutAndBack", {{340, 960}, {540, 300}, {345, 965}}, {"down", "drag", "drag", "up", "click"}, {}},
        ClickCase{"AToNowhere", {{340, 960}, {540, 300}}, {"down", "drag", "up"}, {}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Over has the same place and size as A, so only the order under the canvas can decide. One entry
// is expected, as the press is not released here.
TEST_F(EventSystemTest, LaterSiblingIsOnTop) {
  PointerRecorder& over = MakeTarget("Over", canvas_->GetGameObject(), Vec2(-200.0f, 0.0f));
  events_.PointerDown(kOnA);
  EXPECT_EQ(over.log.size(), 1u);
  EXPECT_TRUE(a_->log.empty());
}

// Order is taken from the whole tree: A, then A's child, then everything added to the canvas
// later. Depth alone would put AChild above Cover.
TEST_F(EventSystemTest, ChildOfAnEarlierSiblingIsBelowTheLaterSibling) {
  PointerRecorder& child = MakeTarget("AChild", a_->GetGameObject(), Vec2(0.0f), Vec2(50.0f));
  events_.PointerDown(kOnA);
  EXPECT_EQ(child.log.size(), 1u) << "a child draws over its parent";
  events_.PointerUp(kOnA);
  PointerRecorder& cover = MakeTarget("Cover", canvas_->GetGameObject(), Vec2(-200.0f, 0.0f), Vec2(60.0f));
  events_.PointerDown(kOnA);
  EXPECT_EQ(cover.log.size(), 1u);
  // The three entries are the down, up and click of the first tap. The second press added none, as
  // Cover took it.
  EXPECT_EQ(child.log.size(), 3u);
}

// All three targets cover the same square, so the sort order of their canvases decides and not the
// order in which they were made.
TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTopOfOverlappingCanvases) {
  Canvas& top = MakeCanvas("Top", 5);
  PointerRecorder& onTop = MakeTarget("OnTop", top.GetGameObject(), Vec2(-200.0f, 0.0f));
  // Created later but sorted lower: stays below.
  Canvas& bottom = MakeCanvas("Bottom", -5);
  PointerRecorder& below = MakeTarget("Below", bottom.GetGameObject(), Vec2(-200.0f, 0.0f));

  events_.PointerDown(kOnA);
  events_.PointerUp(kOnA);
  EXPECT_EQ(onTop.log.size(), 3u);
  EXPECT_TRUE(a_->log.empty());
  EXPECT_TRUE(below.log.empty());

  // A changed sort order counts from the next press on: 10 now beats the 5 of Top.
  bottom.SetSortOrder(10);
  events_.PointerDown(kOnA);
  EXPECT_EQ(below.log.size(), 1u);
  EXPECT_EQ(onTop.log.size(), 3u);
}

// Glass covers A completely and would win as the later sibling. With its image out of the raycast,
// its own recorder is not reached either.
TEST_F(EventSystemTest, GraphicThatIsNoRaycastTargetLetsThePointerThrough) {
  PointerRecorder& glass = MakeTarget("Glass", canvas_->GetGameObject(), Vec2(-200.0f, 0.0f));
  glass.GetGameObject().GetBehaviour<Image>()->SetRaycastTarget(false);
  events_.PointerDown(kOnA);
  EXPECT_TRUE(glass.log.empty());
  EXPECT_EQ(a_->log.size(), 1u);
}

// Covers two ways to drop out: A keeps its object and recorder active and loses only its Image,
// while B's whole object is switched off.
TEST_F(EventSystemTest, InactiveOrDisabledGraphicsAreNotHit) {
  a_->GetGameObject().GetBehaviour<Image>()->SetEnabled(false);
  events_.PointerDown(kOnA);
  events_.PointerUp(kOnA);
  b_->GetGameObject().SetActive(false);
  events_.PointerDown(kOnB);
  events_.PointerUp(kOnB);
  EXPECT_TRUE(a_->log.empty());
  EXPECT_TRUE(b_->log.empty());
  // The canvas spans the screen, yet its bare area does not count as being over it; a graphic that
  // can be hit is needed.
  EXPECT_FALSE(events_.IsOverCanvas(kOnA));
}

// A popup canvas above the HUD with a full-screen blocker, as an open popup is.
class BlockingPopupTest : public EventSystemTest {
 protected:
  // The base set-up runs first so that A and B exist below the popup. Anchors from 0 to 1 with a
  // zero size delta stretch the blocker over the whole canvas. The close button is made after it
  // and so lies above it, centred at (540, 1460).
  void SetUp() override {
    EventSystemTest::SetUp();
    Canvas& popup = MakeCanvas("Popup", 10);
    group_ = &popup.GetGameObject().AddBehaviour<CanvasGroup>();
    RectTransform& blocker = MakeElement("Blocker", popup.GetGameObject());
    blocker.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    blocker.SetSizeDelta(Vec2(0.0f));
    blocker.GetGameObject().AddBehaviour<Image>();
    closeButton_ = &MakeElement("Close", popup.GetGameObject(), Vec2(0.0f, 500.0f), Vec2(100.0f))
                        .GetGameObject()
                        .AddBehaviour<Button>();
    closeButton_->GetGameObject().AddBehaviour<Image>();
    closeButton_->OnClick().Listen([this] { ++closeClicks_; });
  }

  // Opens and closes through the group alone; the popup's objects stay active. The three settings
  // move together here, and tests that need them apart change one afterwards.
  void SetOpen(bool open) {
    group_->SetAlpha(open ? 1.0f : 0.0f);
    group_->SetInteractable(open);
    group_->SetBlocksRaycasts(open);
  }

  // Press and release at one point. A recorder that is hit gains three entries: down, up and
  // click.
  void Tap(Vec2 point) {
    events_.PointerDown(point);
    events_.PointerUp(point);
  }

  CanvasGroup* group_ = nullptr;
  Button* closeButton_ = nullptr;
  int closeClicks_ = 0;
};

// The blocker has no pointer handler, but the press still stops at it instead of falling through
// to A.
TEST_F(BlockingPopupTest, OpenPopupBlocksWhatIsUnderIt) {
  SetOpen(true);
  Tap(kOnA);
  EXPECT_TRUE(a_->log.empty());
  EXPECT_TRUE(events_.IsOverCanvas(kNowhere));
  Tap({540.0f, 1460.0f});
  EXPECT_EQ(closeClicks_, 1);
}

// The same two taps as with the open popup, with opposite results: A gets its full tap and the
// button stays silent.
TEST_F(BlockingPopupTest, ClosedPopupLetsThePointerThroughAndItsButtonsAreDead) {
  SetOpen(false);
  Tap(kOnA);
  EXPECT_EQ(a_->log.size(), 3u);
  Tap({540.0f, 1460.0f});
  EXPECT_EQ(closeClicks_, 0);
}

// Blocking and reacting are separate settings. The group still catches the pointer, so A gets
// nothing, while the button ignores the click.
TEST_F(BlockingPopupTest, NonInteractableGroupStillBlocksButItsButtonDoesNothing) {
  SetOpen(true);
  group_->SetInteractable(false);
  Tap({540.0f, 1460.0f});
  EXPECT_EQ(closeClicks_, 0);
  Tap(kOnA);
  EXPECT_TRUE(a_->log.empty());
}

// Groups combine along the parent chain, so one ancestor that does not block is enough to let the
// pointer through.
TEST_F(BlockingPopupTest, BlockingNestedGroupUnderANonBlockingParentIsStillSkipped) {
  SetOpen(false);
  GameObject& popup = group_->GetGameObject();
  popup.FindChild("Blocker")->AddBehaviour<CanvasGroup>();  // blocks by itself, but the parent says no
  Tap(kOnA);
  EXPECT_EQ(a_->log.size(), 3u);
}

TEST_F(EventSystemTest, HandlerOnAParentReceivesThePressOfItsChildGraphic) {
  // The joystick: the handler sits on the area, the image on a child.
  RectTransform& area = MakeElement("Area", canvas_->GetGameObject(), Vec2(0.0f, -600.0f), Vec2(600.0f, 400.0f));
  auto& joystick = area.GetGameObject().AddBehaviour<PointerRecorder>();
  MakeElement("Base", area.GetGameObject()).GetGameObject().AddBehaviour<Image>();
  // The area is centred at (540, 360), and so is its child. The hit lands on the child's image and
  // climbs to the nearest parent with a handler. The release at (900, 1500) is outside the area,
  // hence no click.
  events_.PointerDown({540.0f, 360.0f});
  events_.PointerMove({900.0f, 1500.0f});
  events_.PointerUp({900.0f, 1500.0f});
  EXPECT_EQ(joystick.log, (Log{"down 540,360", "drag 900,1500", "up 900,1500"}));
}

TEST_F(EventSystemTest, PressTakenByTheDownHandlerEvenWhenTheClickHandlerIsBelowIt) {
  // The down handler on the hit object takes the press; a click handler on
  // its parent is another object, so the release makes no click.
  GameObject& a = a_->GetGameObject();
  RectTransform& child = MakeElement("Child", a, Vec2(0.0f), Vec2(50.0f));
  child.GetGameObject().AddBehaviour<Image>();
  auto& downOnly = child.GetGameObject().AddBehaviour<DownOnlyRecorder>();
  events_.PointerDown(kOnA);
  events_.PointerUp(kOnA);
  EXPECT_EQ(downOnly.downs, 1);
  // A has a down handler of its own and still gets nothing: the search upwards ends at the first
  // object that takes the press.
  EXPECT_TRUE(a_->log.empty());
}

// The two presses overlap in time on purpose. Pointer 1 moving away must neither send A a drag nor
// cost pointer 0 its click.
TEST_F(EventSystemTest, PointersAreRoutedEachOnTheirOwn) {
  events_.PointerDown(kOnA, 0);
  events_.PointerDown(kOnB, 1);
  events_.PointerMove(kNowhere, 1);
  events_.PointerUp(kOnA, 0);
  events_.PointerUp(kNowhere, 1);
  EXPECT_EQ(a_->log, (Log{"down 340,960", "up 340,960", "click 340,960"}));
  EXPECT_EQ(b_->log, (Log{"down 740,960", "drag 540,300", "up 540,300"}));
}

// Each pressed object gets an up at the pointer's last position, so it can reset itself. The press
// is then forgotten, and the real release that comes later adds nothing.
TEST_F(EventSystemTest, CancelReleasesEveryPressWithoutClicks) {
  events_.PointerDown(kOnA, 0);
  events_.PointerDown(kOnB, 1);
  events_.Cancel();
  EXPECT_EQ(a_->log, (Log{"down 340,960", "up 340,960"}));
  EXPECT_EQ(b_->log, (Log{"down 740,960", "up 740,960"}));
  EXPECT_FALSE(events_.IsPointerPressed(0));
  events_.PointerUp(kOnA, 0);
  EXPECT_EQ(a_->log.size(), 2u);
}

// The up comes from the pause, not from the PointerUp after it. Had the press survived, that
// release over A would have added a click.
TEST_F(EventSystemTest, PausingTheApplicationCancelsThePress) {
  events_.PointerDown(kOnA);
  engine_.SetPaused(true);
  events_.PointerUp(kOnA);
  EXPECT_EQ(a_->log, (Log{"down 340,960", "up 340,960"}));
}

// Both presses use the same default pointer id. The up sent to A carries the old position (340,
// 960), not the point of the new press.
TEST_F(EventSystemTest, SecondPressWithoutReleaseEndsTheFirstWithoutAClick) {
  events_.PointerDown(kOnA);
  events_.PointerDown(kOnB);
  EXPECT_EQ(a_->log, (Log{"down 340,960", "up 340,960"}));
  EXPECT_EQ(events_.PressedObject(), &b_->GetGameObject());
}

// Two recorders share one object, and the first throws on the down. The error is counted once, the
// second recorder still gets the down, and the press stays valid, so both also see the up and the
// click.
TEST_F(EventSystemTest, ThrowingHandlerIsReportedAndTheOthersStillRun) {
  a_->throwOnDown = true;
  auto& second = a_->GetGameObject().AddBehaviour<PointerRecorder>();
  const auto errors = engine_.ErrorCount();
  events_.PointerDown(kOnA);
  events_.PointerUp(kOnA);
  EXPECT_EQ(engine_.ErrorCount(), errors + 1);
  EXPECT_EQ(second.log.size(), 3u);
  // The recorder logs before it throws, so its failed down is among these three.
  EXPECT_EQ(a_->log.size(), 3u);
}

TEST_F(EventSystemTest, PressedObjectDestroyedDuringThePressIsSkippedSafely) {
  events_.PointerDown(kOnA);
  engine_.Destroy(a_->GetGameObject());
  // The step lets the engine carry out the destruction before the pointer goes on. The test does
  // not read a_ after this.
  engine_.Step();
  events_.PointerMove(kOnB);
  events_.PointerUp(kOnB);
  EXPECT_EQ(events_.PressedObject(), nullptr);
  // B does not inherit the orphaned press, though the pointer is moved and released over it.
  EXPECT_TRUE(b_->log.empty());
}

TEST_F(EventSystemTest, WorldSpaceCanvasIsHitOnlyThroughAScreenRay) {
  GameObject& worldObject = engine_.CreateGameObject("World");
  RectTransform& worldRect = worldObject.AddBehaviour<RectTransform>();
  Canvas& world = worldObject.AddBehaviour<Canvas>();
  world.SetRenderMode(RenderMode::WorldSpace);
  // With scale 1 the label covers -1..1 in x and y on the plane z = 10.
  worldRect.SetSizeDelta(Vec2(2.0f));
  worldObject.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
  worldObject.GetTransform().SetLocalScale(Vec3(1.0f));
  worldObject.AddBehaviour<Image>();
  auto& label = worldObject.AddBehaviour<PointerRecorder>();

  // No screen ray has been set yet, so a world-space canvas cannot be hit at all.
  events_.PointerDown(kNowhere);
  events_.PointerUp(kNowhere);
  EXPECT_TRUE(label.log.empty());

  // A camera at the origin looking down +z, one world unit per 100 px from the screen centre.
  events_.GetRaycaster().SetScreenRay([](Vec2 point) {
    return std::optional<Ray>(Ray{Vec3(0.0f), Vec3((point - Vec2(540.0f, 960.0f)) / 1000.0f, 1.0f)});
  });
  events_.PointerDown({590.0f, 1010.0f});
  events_.PointerUp({590.0f, 1010.0f});
  EXPECT_EQ(label.log.size(), 3u);
  // An event that came through the ray also carries it, for handlers that need the position in the
  // world.
  ASSERT_TRUE(label.events.front().worldRay.has_value());
  events_.PointerDown({565.0f, 1085.0f});  // 2.5 units up: beside the 2 x 2 label
  EXPECT_EQ(label.log.size(), 3u);
  events_.PointerUp({565.0f, 1085.0f});
  events_.PointerDown(kOnB);  // overlays are above world-space canvases
  EXPECT_EQ(b_->log.size(), 1u);
}

}  // namespace
}  // namespace platform::ui::testing
