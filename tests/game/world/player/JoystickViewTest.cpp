/*
 * Drives the three joystick views through a real engine, canvas and event system and checks what
 * reaches the InputService. MakeJoystick builds the object tree, copies the settings, injects the
 * view and steps the engine so that it starts; pointer events then go in as screen pixels, come
 * out as a direction on the shared service, and move the knob in reference pixels. The view must
 * be injected and stepped before the first pointer event, and base_ and knob_ refer to the
 * joystick made last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/world/player/DynamicJoystickView.h"
#include "game/world/player/FixedJoystickView.h"
#include "game/world/player/FloatingJoystickView.h"
#include "game/world/player/InputService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

using platform::Vec2;
using platform::ui::RectTransform;

// Screen geometry of every joystick below, on a 540 x 960 screen (half the
// reference resolution, so one reference pixel is half a screen pixel): a
// 600 x 600 touch area in the bottom-left corner (300 x 300 screen pixels,
// pivot at its centre) holding a 300 x 300 base anchored at the area's centre,
// its pivot authored at its corner until the view centres it: the base's
// centre is at screen (150, 150) and one base radius is 150 reference pixels
// or 75 screen pixels.
constexpr Vec2 kBaseCentre{150.0f, 150.0f};
// Pointer offsets are divided by this radius and knob offsets are multiplied by the next one: a
// drag of 30 screen pixels is 30 / 75 = 0.4 of a deflection and puts the knob 0.4 * 150 = 60
// reference pixels out.
constexpr float kScreenRadius = 75.0f;
constexpr float kRadius = 150.0f;

// A unit vector `degrees` clockwise from straight up (towards +x).
Vec2 FromUp(float degrees) {
  const float radians = degrees * 0.017453292f;
  return {std::sin(radians), std::cos(radians)};
}

void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The defaults equal those of the views, so a case that passes no settings tests a view as it
// comes.
struct Settings {
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  AxisOptions axes = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  bool noGraphicMode = false;
};

// Owns one engine, one container and one service for each test. The service is shared with the
// container, so a test reads the same object the view writes to.
class JoystickViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ScreenState& screen = engine_.Screen();
    screen.width = 540;
    screen.height = 960;
    screen.safeArea = platform::Vec4(0.0f, 0.0f, 540.0f, 960.0f);
    // Bound before any joystick exists, because MakeJoystick injects from this container.
    container_.Bind<IInputService>(service_);

    platform::GameObject& canvasObject = engine_.CreateGameObject("Canvas");
    canvasObject.AddBehaviour<RectTransform>();
    canvas_ = &canvasObject.AddBehaviour<platform::ui::Canvas>();
  }

  template <class View>
  View& MakeJoystick(const Settings& settings = {}, bool insideCanvas = true) {
    platform::GameObject& area = insideCanvas ? engine_.CreateGameObject("Joystick", canvas_->GetGameObject())
                                              : engine_.CreateGameObject("Joystick");
    auto& areaRect = area.AddBehaviour<RectTransform>();
    // Anchored to the bottom-left corner with its middle at (300, 300) reference pixels, which is
    // (150, 150) on the half-size screen.
    areaRect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    areaRect.SetSizeDelta(Vec2(600.0f));
    areaRect.SetAnchoredPosition(Vec2(300.0f));
    area.AddBehaviour<platform::ui::Image>();

    platform::GameObject& baseObject = engine_.CreateGameObject("Background", area);
    base_ = &baseObject.AddBehaviour<RectTransform>();
    // A corner pivot is authored on purpose: the view has to centre it, or distances would be
    // measured from the base's corner.
    base_->SetPivot(Vec2(0.0f));
    base_->SetSizeDelta(Vec2(300.0f));

    platform::GameObject& knobObject = engine_.CreateGameObject("Handle", baseObject);
    knob_ = &knobObject.AddBehaviour<RectTransform>();
    // The knob's anchors, pivot and position are all authored wrong for the same reason, so that a
    // view which skips its set-up cannot pass by luck.
    knob_->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    knob_->SetPivot(Vec2(0.0f));
    knob_->SetSizeDelta(Vec2(100.0f));
    knob_->SetAnchoredPosition(Vec2(30.0f, -10.0f));

    View& view = area.AddBehaviour<View>();
    // The settings and both rects must be in place before the view starts, since starting copies
    // the settings to the service and centres the rects.
    view.handleRange = settings.handleRange;
    view.deadZone = settings.deadZone;
    view.axisOptions = settings.axes;
    view.snapX = settings.snapX;
    view.snapY = settings.snapY;
    view.noGraphicMode = settings.noGraphicMode;
    view.background = base_;
    view.handle = knob_;
    // As an object pool does: injected before it starts, so its start does not look for a context root.
    container_.Inject(&view);
    engine_.Step();
    return view;
  }

  // A transform's position is its pivot, so this is the centre only after the view has moved the
  // pivot to the middle.
  Vec2 BaseScreenCentre() const { return Vec2(base_->GetTransform().Position()); }
  // In reference pixels, measured from the base's centre once the knob's anchors and pivot are
  // centred.
  Vec2 KnobOffset() const { return knob_->AnchoredPosition(); }
  bool BaseShown() const { return base_->GetGameObject().ActiveSelf(); }

  // A press on the base's centre, then one drag by `offset` screen pixels.
  void PressAndDrag(Vec2 offset) {
    // On a fixed base this press has zero offset, so whatever a test reads afterwards comes from
    // the drag.
    events_.PointerDown(kBaseCentre);
    events_.PointerMove(kBaseCentre + offset);
  }

  platform::Engine engine_;
  // Declared after engine_, which it refers to, so it is built later and destroyed sooner.
  platform::ui::EventSystem events_{engine_};
  brevix::BXContainer container_;
  std::shared_ptr<InputService> service_ = std::make_shared<InputService>();
  // These three point at components owned by engine_. MakeJoystick overwrites base_ and knob_ on
  // each call.
  platform::ui::Canvas* canvas_ = nullptr;
  RectTransform* base_ = nullptr;
  RectTransform* knob_ = nullptr;
};

TEST_F(JoystickViewTest, InitPushesTheSettingsAndCentresTheKnob) {
  Settings settings;
  // Negative authored values arrive as absolute ones: -0.8 reads back from the service as 0.8.
  settings.handleRange = -0.8f;
  settings.deadZone = -0.1f;
  settings.axes = AxisOptions::Vertical;
  settings.snapX = true;
  MakeJoystick<FixedJoystickView>(settings);

  EXPECT_FLOAT_EQ(service_->HandleRange(), 0.8f);
  EXPECT_FLOAT_EQ(service_->DeadZone(), 0.1f);
  EXPECT_EQ(service_->GetAxisOptions(), AxisOptions::Vertical);
  EXPECT_TRUE(service_->SnapX());
  EXPECT_FALSE(service_->SnapY());
  EXPECT_EQ(base_->Pivot(), Vec2(0.5f));
  EXPECT_EQ(knob_->AnchorMin(), Vec2(0.5f));
  EXPECT_EQ(knob_->AnchorMax(), Vec2(0.5f));
  EXPECT_EQ(knob_->Pivot(), Vec2(0.5f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
  // Centring the pivot also shifts the base, whose corner was at the area's centre before; now its
  // middle is there.
  ExpectVec(BaseScreenCentre(), kBaseCentre, "base centre");
  EXPECT_TRUE(BaseShown());
}

TEST_F(JoystickViewTest, DragsBecomeInputThroughThePointerRouting) {
  struct Case {
    std::string name;
    Settings settings;
    Vec2 offset;  // screen pixels from the base's centre
    Vec2 direction;
    Vec2 knob;  // reference pixels from the base's centre
  };
  // Starts from the defaults, so each case states just the settings it is about.
  const auto with = [](auto change) {
    Settings settings;
    change(settings);
    return settings;
  };
  // Each offset is divided by 75 first. With a dead zone of 0.3, 15 pixels give 0.2 and are
  // dropped, while 45 give 0.6 and put the knob 90 out. (-90, 120) is 150 long, two radii, so it
  // is cut to (-0.6, 0.8). Half the handle range halves the knob's travel and leaves the direction
  // at full length. In the snapped cases the knob keeps following the finger and only the
  // direction is snapped.
  const std::vector<Case> cases{
      {"inside the dead zone", with([](Settings& s) { s.deadZone = 0.3f; }), {15.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}},
      {"past the dead zone: proportional",
       with([](Settings& s) { s.deadZone = 0.3f; }),
       {0.0f, -45.0f},
       {0.0f, -0.6f},
       {0.0f, -90.0f}},
      {"on the edge", {}, {kScreenRadius, 0.0f}, {1.0f, 0.0f}, {kRadius, 0.0f}},
      {"beyond the edge: unit vector, knob on the edge",
       {},
       {-90.0f, 120.0f},
       {-0.6f, 0.8f},
       {-0.6f * kRadius, 0.8f * kRadius}},
      {"beyond the edge with half the handle range",
       with([](Settings& s) { s.handleRange = 0.5f; }),
       {300.0f, 0.0f},
       {1.0f, 0.0f},
       {0.5f * kRadius, 0.0f}},
      {"horizontal only, dragged straight up",
       with([](Settings& s) { s.axes = AxisOptions::Horizontal; }),
       {0.0f, 60.0f},
       {0.0f, 0.0f},
       {0.0f, 0.0f}},
      {"vertical only, dragged sideways",
       with([](Settings& s) { s.axes = AxisOptions::Vertical; }),
       {-60.0f, 0.0f},
       {0.0f, 0.0f},
       {0.0f, 0.0f}},
      {"horizontal only keeps x",
       with([](Settings& s) { s.axes = AxisOptions::Horizontal; }),
       {30.0f, 60.0f},
       {0.4f, 0.0f},
       {0.4f * kRadius, 0.0f}},
      {"snapped, 30 degrees right of up",
       with([](Settings& s) { s.snapX = s.snapY = true; }),
       FromUp(30.0f) * 40.0f,
       {1.0f, 1.0f},
       FromUp(30.0f) * 40.0f / kScreenRadius * kRadius},
      {"snapped, 10 degrees right of up",
       with([](Settings& s) { s.snapX = s.snapY = true; }),
       FromUp(10.0f) * 40.0f,
       {0.0f, 1.0f},
       FromUp(10.0f) * 40.0f / kScreenRadius * kRadius},
      {"snapped, 80 degrees right of up",
       with([](Settings& s) { s.snapX = s.snapY = true; }),
       FromUp(80.0f) * 40.0f,
       {1.0f, 0.0f},
       FromUp(80.0f) * 40.0f / kScreenRadius * kRadius},
      {"horizontal only and snapped: any x is a full step",
       with([](Settings& s) {
         // y is dropped and x is -3 / 75 = -0.04. Its sign alone makes the direction -1, while the
         // knob moves just 6 reference pixels to the left.
         s.axes = AxisOptions::Horizontal;
         s.snapX = true;
       }),
       {-3.0f, 50.0f},
       {-1.0f, 0.0f},
       {-3.0f / kScreenRadius * kRadius, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& view = MakeJoystick<FixedJoystickView>(c.settings);
    PressAndDrag(c.offset);
    ExpectVec(service_->Direction(), c.direction, "direction");
    // Knob values run up to 150, so rounding errors are larger than in a direction and the
    // tolerance is wider.
    ExpectVec(KnobOffset(), c.knob, "knob", 1e-2f);
    // The press ends before its view is destroyed, and the step follows the destruction, so the
    // next case starts with one joystick under the pointer and no press left over.
    events_.PointerUp(kBaseCentre + c.offset);
    engine_.Destroy(view.GetGameObject());
    engine_.Step();
  }
}

TEST_F(JoystickViewTest, ThePressAloneGivesInput) {
  MakeJoystick<FixedJoystickView>();
  // No move follows: the press itself must be handled like a drag, giving 30 / 75 = 0.4.
  events_.PointerDown(kBaseCentre + Vec2(30.0f, 0.0f));
  ExpectVec(service_->Direction(), {0.4f, 0.0f}, "direction");
  ExpectVec(KnobOffset(), {0.4f * kRadius, 0.0f}, "knob", 1e-2f);
}

TEST_F(JoystickViewTest, ReleaseZeroesTheInputAndCentresTheKnob) {
  MakeJoystick<FixedJoystickView>();
  PressAndDrag({200.0f, 10.0f});
  // Without a real deflection first, the zeroes checked after the release would prove nothing.
  ASSERT_NE(service_->Direction(), Vec2(0.0f));
  // Released far outside the joystick: the release still goes to the view that took the press.
  events_.PointerUp({500.0f, 900.0f});
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
  EXPECT_EQ(service_->Input(), Vec2(0.0f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, LosingFocusReleasesTheJoystick) {
  MakeJoystick<FixedJoystickView>();
  PressAndDrag({0.0f, 50.0f});
  // No PointerUp is sent, so the pause itself has to reset the input; otherwise the player would
  // keep walking after a release the game did not see.
  engine_.SetPaused(true);
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, AFloatingBaseAppearsUnderTheFingerAndGoesOnRelease) {
  MakeJoystick<FloatingJoystickView>();
  EXPECT_FALSE(BaseShown());

  // Away from the base's starting centre but still inside the 300 x 300 touch area.
  const Vec2 press{200.0f, 100.0f};
  events_.PointerDown(press);
  EXPECT_TRUE(BaseShown());
  ExpectVec(BaseScreenCentre(), press, "base under the finger", 1e-3f);
  // The base is moved under the finger before the offset is measured, so the press gives zero
  // here, unlike on a fixed joystick.
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));

  events_.PointerMove(press + Vec2(0.0f, -37.5f));
  // 37.5 of 75 pixels down is half a deflection.
  ExpectVec(service_->Direction(), {0.0f, -0.5f}, "direction");

  events_.PointerUp(press + Vec2(0.0f, -37.5f));
  EXPECT_FALSE(BaseShown());
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, WithoutGraphicsTheFloatingBaseStaysHiddenButSteers) {
  Settings settings;
  settings.noGraphicMode = true;
  MakeJoystick<FloatingJoystickView>(settings);
  // The hidden base must still move to the press. From there the drag gives 37.5 / 75 = 0.5 to the
  // right; measured from the old centre at (150, 150) it would point up and slightly left.
  const Vec2 press{100.0f, 200.0f};
  events_.PointerDown(press);
  events_.PointerMove(press + Vec2(37.5f, 0.0f));
  EXPECT_FALSE(BaseShown());
  ExpectVec(service_->Direction(), {0.5f, 0.0f}, "direction");
}

TEST_F(JoystickViewTest, AnInactiveServiceKeepsAFloatingBaseWhereItIs) {
  MakeJoystick<FloatingJoystickView>();
  // Switched off after the view has started and before the press, so the press must neither move
  // nor show the base.
  service_->SetActive(false);
  events_.PointerDown({200.0f, 100.0f});
  events_.PointerMove({260.0f, 100.0f});
  EXPECT_FALSE(BaseShown());
  ExpectVec(BaseScreenCentre(), kBaseCentre, "base not moved");
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, ADynamicBaseFollowsTheFingerBeyondTheThreshold) {
  auto& view = MakeJoystick<DynamicJoystickView>();
  EXPECT_FLOAT_EQ(view.moveThreshold, 1.0f);
  // The threshold is a setting of this variant alone and reaches the service when the view starts.
  EXPECT_FLOAT_EQ(service_->MoveThreshold(), 1.0f);
  EXPECT_FALSE(BaseShown());

  const Vec2 press{150.0f, 200.0f};
  events_.PointerDown(press);
  ExpectVec(BaseScreenCentre(), press, "base under the finger", 1e-3f);

  // Within the threshold the base stays.
  events_.PointerMove(press + Vec2(0.0f, 0.8f * kScreenRadius));
  ExpectVec(BaseScreenCentre(), press, "base kept", 1e-3f);
  ExpectVec(service_->Direction(), {0.0f, 0.8f}, "direction within the threshold");

  // Magnitude 1.5: the base moves half a radius towards the finger; this event's input is the unit vector.
  const Vec2 finger = press + Vec2(1.5f * kScreenRadius, 0.0f);
  events_.PointerMove(finger);
  // The excess is (1.5 - 1) * 75 = 37.5 pixels, so the centre goes from x 150 to 187.5 and the
  // finger at 262.5 is one radius away again.
  ExpectVec(BaseScreenCentre(), press + Vec2(0.5f * kScreenRadius, 0.0f), "base moved", 1e-3f);
  ExpectVec(service_->Direction(), {1.0f, 0.0f}, "direction");
  ExpectVec(KnobOffset(), {kRadius, 0.0f}, "knob", 1e-2f);

  // The next event measures from where the base now is.
  events_.PointerMove(finger + Vec2(0.0f, 0.0001f));
  // The finger is still one radius from the moved base, which is not past the threshold of 1, so
  // repeated events do not make the base creep.
  ExpectVec(BaseScreenCentre(), press + Vec2(0.5f * kScreenRadius, 0.0f), "base kept at one radius", 1e-3f);
  ExpectVec(service_->Direction(), {1.0f, 0.0f}, "direction from the new place");

  events_.PointerUp(finger);
  EXPECT_FALSE(BaseShown());
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, ADynamicBaseHoldsStillWhileInputIsInactive) {
  MakeJoystick<DynamicJoystickView>();
  events_.PointerDown({150.0f, 200.0f});
  // Switched off in the middle of a press, after the base has been placed. If active, a drag of
  // three radii would pull the base two radii, or 150 pixels, to the right.
  service_->SetActive(false);
  events_.PointerMove({150.0f + 3.0f * kScreenRadius, 200.0f});
  ExpectVec(BaseScreenCentre(), {150.0f, 200.0f}, "base kept", 1e-3f);
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, ABaseWithoutAreaGivesNoInput) {
  MakeJoystick<FixedJoystickView>();
  // With no width there is no radius to divide the drag by. The result has to be a true zero,
  // since infinity or NaN would fail the comparisons below.
  base_->SetSizeDelta(Vec2(0.0f, 300.0f));
  PressAndDrag({10.0f, 0.0f});
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, AJoystickOutsideACanvasSaysSoAndGivesNoInput) {
  std::vector<platform::LogEntry> errors;
  // The error is expected, so it is kept out of the test output.
  platform::Log::SetEcho(false);
  // The listener holds a reference to the local vector and must be removed before that goes out of
  // scope.
  const int listener = platform::Log::AddListener([&errors](const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Error) errors.push_back(entry);
  });
  auto& view = MakeJoystick<FixedJoystickView>({}, false);
  // Done before the assertions, because a failing ASSERT leaves the function at once and would
  // skip the clean-up.
  platform::Log::RemoveListener(listener);
  platform::Log::SetEcho(true);

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "The Joystick is not placed inside a canvas");
  // The instance id in the context lets a reader of the log find which joystick is misplaced.
  EXPECT_NE(errors[0].context.find("#" + std::to_string(view.InstanceId())), std::string::npos);

  platform::ui::PointerEventData drag;
  drag.position = Vec2(400.0f, 400.0f);
  // The handlers are called directly, so the outcome does not depend on pointer routing reaching a
  // joystick with no canvas.
  view.OnPointerDown(drag);
  view.OnDrag(drag);
  EXPECT_EQ(service_->Direction(), Vec2(0.0f));
  EXPECT_EQ(KnobOffset(), Vec2(0.0f));
}

TEST_F(JoystickViewTest, AJoystickWithoutAnInputServiceIsHarmless) {
  // Binds nothing, so the view's service stays unset. The joystick is built by hand because
  // MakeJoystick would inject the bound service; its background and handle are left unassigned
  // too.
  brevix::BXContainer empty;
  platform::GameObject& area = engine_.CreateGameObject("Joystick", canvas_->GetGameObject());
  area.AddBehaviour<RectTransform>().SetSizeDelta(Vec2(600.0f));
  area.AddBehaviour<platform::ui::Image>();
  auto& view = area.AddBehaviour<FloatingJoystickView>();
  empty.Inject(&view);
  engine_.Step();
  // The middle of the screen, where an area with default anchors lies. Press, drag and release
  // each have to cope without a service.
  events_.PointerDown({270.0f, 480.0f});
  events_.PointerMove({300.0f, 480.0f});
  events_.PointerUp({300.0f, 480.0f});
  EXPECT_EQ(engine_.ErrorCount(), 0);
}

}  // namespace
}  // namespace game
