/*
 * Plays short input scripts against a real engine, canvas and event system, and checks what
 * reaches the joystick or a recording pointer target in each frame. The fixture builds the screen
 * on demand, Play parses a script and starts a player on it, and engine steps drive that player
 * one frame at a time. Joystick results are read from the input service that the views are
 * injected with, and pointer results from the recorder's log. Script coordinates are canvas pixels
 * while the recorder logs screen pixels, so logged positions are half of those in the script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/world/player/DynamicJoystickView.h"
#include "game/world/player/FixedJoystickView.h"
#include "game/world/player/FloatingJoystickView.h"
#include "game/world/player/InputService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/PointerRecorder.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using platform::Vec2;
using platform::ui::RectTransform;
using platform::ui::testing::PointerRecorder;

// A 540 x 960 screen under a 1080 x 1920 canvas (one canvas pixel is half a
// screen pixel), with a joystick whose 600 x 600 touch area fills the
// bottom-left corner and whose 300 x 300 base sits in the area's middle.
class InputScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Screen().width = 540;
    engine_.Screen().height = 960;
    // The binding has to exist before MakeJoystick injects a view, so that the view and the tests
    // share this one service.
    container_.Bind<IInputService>(service_);
  }

  void MakeCanvas() {
    platform::GameObject& object = engine_.CreateGameObject("Canvas");
    object.AddBehaviour<RectTransform>();
    canvas_ = &object.AddBehaviour<platform::ui::Canvas>();
  }

  // Builds the area, its base and its knob as nested objects, then adds the view under test to the
  // area. The view's rectangles are assigned and its services injected before the next engine
  // step, so its first frame already sees a complete joystick.
  template <class View>
  View& MakeJoystick() {
    if (canvas_ == nullptr) MakeCanvas();
    platform::GameObject& area = engine_.CreateGameObject("Joystick", canvas_->GetGameObject());
    auto& areaRect = area.AddBehaviour<RectTransform>();
    areaRect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    areaRect.SetSizeDelta(Vec2(600.0f));
    // With both anchors in the corner, this puts the area's middle at (300, 300), so 600 pixels of
    // size reach from 0 to 600 on both axes.
    areaRect.SetAnchoredPosition(Vec2(300.0f));
    area.AddBehaviour<platform::ui::Image>();
    platform::GameObject& base = engine_.CreateGameObject("Background", area);
    auto& baseRect = base.AddBehaviour<RectTransform>();
    baseRect.SetSizeDelta(Vec2(300.0f));
    platform::GameObject& knob = engine_.CreateGameObject("Handle", base);
    auto& knobRect = knob.AddBehaviour<RectTransform>();
    knobRect.SetSizeDelta(Vec2(100.0f));
    View& view = area.AddBehaviour<View>();
    view.background = &baseRect;
    view.handle = &knobRect;
    container_.Inject(&view);
    return view;
  }

  // A pointer target over the canvas rectangle from `min` to `max` (canvas pixels), drawn over what exists.
  PointerRecorder& MakeTarget(Vec2 min, Vec2 max) {
    if (canvas_ == nullptr) MakeCanvas();
    platform::GameObject& object = engine_.CreateGameObject("Target", canvas_->GetGameObject());
    auto& rect = object.AddBehaviour<RectTransform>();
    rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    // A pivot in the lower-left corner makes the anchored position that corner, so a size of max -
    // min ends exactly at max.
    rect.SetPivot(Vec2(0.0f));
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(max - min);
    object.AddBehaviour<platform::ui::Image>();
    return object.AddBehaviour<PointerRecorder>();
  }

  // A second call replaces the previous player. The name s.txt is the one that error messages
  // quote.
  void Play(const std::string& text) {
    player_ = std::make_unique<InputScriptPlayer>(engine_, events_, ParseInputScript(text, "s.txt"));
  }

  // The joystick's direction after each of `frames` frames.
  std::vector<Vec2> DirectionPerFrame(int frames) {
    std::vector<Vec2> directions;
    for (int i = 0; i < frames; ++i) {
      // The direction is sampled after the step, so index 0 holds the result of the first played
      // frame.
      engine_.Step();
      directions.push_back(service_->Direction());
    }
    return directions;
  }

  // Members are destroyed in reverse order: the player goes before the event system and the engine
  // it was built with, and the event system goes before the engine. Keep this order when adding
  // members.
  platform::Engine engine_;
  platform::ui::EventSystem events_{engine_};
  brevix::BXContainer container_;
  std::shared_ptr<InputService> service_ = std::make_shared<InputService>();
  platform::ui::Canvas* canvas_ = nullptr;
  std::unique_ptr<InputScriptPlayer> player_;
};

// The tolerance absorbs rounding from the script's decimal text and from converting a direction to
// a pointer position and back.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(InputScriptPlayerTest, AJoystickStepHoldsItsDirectionForItsFramesOnEveryKindOfJoystick) {
  enum class Kind { Fixed, Floating, Dynamic };
  struct Case {
    std::string name;
    Kind kind;
    // The length may not exceed 1, or the parser refuses the step. The up-left case sits on that
    // limit: 0.36 + 0.64 = 1.
    Vec2 deflection;
  };
  const std::vector<Case> cases{
      {"fixed, up", Kind::Fixed, {0.0f, 1.0f}},
      {"floating, up-left", Kind::Floating, {-0.6f, 0.8f}},
      {"dynamic, half right", Kind::Dynamic, {0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case destroyed its canvas, so the pointer is cleared to make MakeJoystick build
    // a new one.
    canvas_ = nullptr;
    switch (c.kind) {
      case Kind::Fixed: MakeJoystick<FixedJoystickView>(); break;
      case Kind::Floating: MakeJoystick<FloatingJoystickView>(); break;
      case Kind::Dynamic: MakeJoystick<DynamicJoystickView>(); break;
    }
    engine_.Step();
    Play("joystick " + std::to_string(c.deflection.x) + " " + std::to_string(c.deflection.y) + " 3\n");
    // Five frames cover three held ones, the release in the fourth, and one more to show that the
    // script has ended.
    const std::vector<Vec2> directions = DirectionPerFrame(5);
    for (int frame = 0; frame < 3; ++frame)
      ExpectNear(directions[frame], c.deflection, "held, frame " + std::to_string(frame + 1));
    ExpectNear(directions[3], Vec2(0.0f), "released at the start of the next frame");
    EXPECT_TRUE(player_->Finished());
    EXPECT_FALSE(player_->Failed());
    EXPECT_FALSE(events_.IsPointerPressed());
    // This case's canvas is removed before the next one is built, so that the script finds the new
    // joystick and not an old one.
    engine_.Destroy(canvas_->GetGameObject());
    engine_.Step();
  }
}

TEST_F(InputScriptPlayerTest, PointerStepsReachTheTargetUnderThemOneFrameEach) {
  PointerRecorder& target = MakeTarget({0.0f, 1000.0f}, {1080.0f, 1920.0f});
  engine_.Step();
  // The wait fills frames 1 and 2, the press is frame 3, the drag frames 4 and 5, the release
  // frame 6, and the tap frames 7 and 8. The drag moves from x 100 to 300 in two equal parts, 200
  // and 300, which the recorder sees as 100 and 150. The release names no point, so it lets go
  // where the drag ended.
  Play("wait 2\npress 100 1200\ndrag 300 1200 2\nrelease\ntap 50 1300\n");
  std::vector<std::string> byFrame;
  for (int frame = 1; frame <= 9; ++frame) {
    // Remembering the log's size before the step lets the new entries be labelled with the frame
    // that produced them.
    const std::size_t before = target.log.size();
    engine_.Step();
    for (std::size_t i = before; i < target.log.size(); ++i)
      byFrame.push_back(std::to_string(frame) + ": " + target.log[i]);
    if (frame == 8) {
      EXPECT_TRUE(player_->Finished()) << "done with the tap's last frame";
    }
  }
  EXPECT_EQ(byFrame,
            (std::vector<std::string>{"3: down 50,600", "4: drag 100,600", "5: drag 150,600", "6: up 150,600",
                                      "6: click 150,600", "7: down 25,650", "8: up 25,650", "8: click 25,650"}));
}

TEST_F(InputScriptPlayerTest, AnOpenPopupShieldsTheJoystickFromTheScript) {
  MakeJoystick<FloatingJoystickView>();
  // Created after the joystick and covering the whole canvas, the popup is drawn on top and takes
  // the press. That the press arrives here shows the script goes through the event system and does
  // not set the direction directly.
  PointerRecorder& popup = MakeTarget({0.0f, 0.0f}, {1080.0f, 1920.0f});
  engine_.Step();
  Play("joystick 0 1 2\n");
  const std::vector<Vec2> directions = DirectionPerFrame(3);
  for (const Vec2 direction : directions) ExpectNear(direction, Vec2(0.0f), "no input under the popup");
  ASSERT_FALSE(popup.log.empty());
  EXPECT_EQ(popup.log.front(), "down 150,150") << "the press lands in the middle of the joystick's area";
}

TEST_F(InputScriptPlayerTest, StepsWaitUncountedForTheScreenToComeUp) {
  // The wait is over after two frames, but with no joystick on screen the second step cannot
  // start. It stays the current line, and its own two frames are not used up meanwhile.
  Play("wait 2\njoystick 0 -1 2\n");
  for (const Vec2 direction : DirectionPerFrame(6)) ExpectNear(direction, Vec2(0.0f), "before the joystick");
  EXPECT_FALSE(player_->Finished());
  EXPECT_EQ(player_->CurrentLine(), 2);

  MakeJoystick<FixedJoystickView>();
  std::vector<Vec2> directions = DirectionPerFrame(6);
  // The test does not fix the frame in which the new joystick is first pushed, so it searches for
  // it and checks the frames from there.
  const auto first = std::find_if(directions.begin(), directions.end(), [](Vec2 d) { return d != Vec2(0.0f); });
  ASSERT_NE(first, directions.end()) << "the joystick was never pushed";
  // The checks below read three entries starting at the first push, so that many must remain.
  ASSERT_LE(first + 3, directions.end());
  ExpectNear(first[0], {0.0f, -1.0f}, "first held frame");
  ExpectNear(first[1], {0.0f, -1.0f}, "second held frame");
  ExpectNear(first[2], Vec2(0.0f), "released");
  EXPECT_TRUE(player_->Finished());
}

TEST_F(InputScriptPlayerTest, GivesUpOnAJoystickThatNeverComes) {
  platform::testing::LogCapture log;
  MakeCanvas();
  Play("tap 10 10\njoystick 1 0 5\ntap 20 20\n");
  // The tap takes two frames, which leaves 601 for the joystick step, enough to reach its limit of
  // 600. Giving up counts as finished as well as failed, and the single error shows that the
  // message is not repeated in later frames.
  engine_.RunFrames(InputScriptPlayer::kPatienceFrames + 3);
  EXPECT_TRUE(player_->Finished());
  EXPECT_TRUE(player_->Failed());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Mentions("s.txt:2: no joystick on screen after 600 frames; the script stops here"));
}

}  // namespace
}  // namespace game
