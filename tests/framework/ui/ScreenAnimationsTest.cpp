/*
 * Runs the fade, move and scale effects on a test UI and checks their values and lengths frame by
 * frame. A test calls Make to build an element, sets the effect's public fields, passes the group
 * and a tween engine to DoAction, then steps frames until the returned task is done. A frame lasts
 * 1/64 s, so 0.25 s is 16 frames and 0.5 s is 32. Curve effects write their first value inside
 * DoAction and notice a stop at their next check, while tween effects end with the tweens they
 * started, so a reset finishes them at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/animations/FadeCurveScreenAnimation.h"
#include "framework/ui/animations/FadeTweenScreenAnimation.h"
#include "framework/ui/animations/MoveCurveScreenAnimation.h"
#include "framework/ui/animations/MoveTweenScreenAnimation.h"
#include "framework/ui/animations/ScaleCurveScreenAnimation.h"
#include "framework/ui/animations/ScaleTweenScreenAnimation.h"
#include "platform/core/Transform.h"
#include "platform/tween/Curve.h"

namespace brevix::ui_test {
namespace {

using platform::AnimationCurve;
using platform::Vec3;

// One screen element with a canvas group and an animation of class T on it.
class ScreenAnimationsTest : public UiTest {
 protected:
  // Has to run before group_, rect_, Position or Scale are used, since it sets both pointers. A
  // further call builds another element and repoints them, so a loop over cases starts each pass
  // with a fresh rectangle at (10, 20, 0). The move tests measure their distances from there.
  template <class T>
  T& Make() {
    platform::ui::RectTransform& rect = MakeElement(CanvasObject(), platform::Vec2(0.0f), "screen");
    rect.GetTransform().SetLocalPosition(Vec3(10.0f, 20.0f, 0.0f));
    group_ = &rect.GetGameObject().AddBehaviour<platform::ui::CanvasGroup>();
    rect_ = &rect;
    return rect.GetGameObject().AddBehaviour<T>();
  }

  // Frames until the task is done (at most `limit`); the count of frames run.
  int FramesUntilDone(const platform::Task<>& task, int limit = 200) {
    // A task that is already done gives 0. One that does not finish gives `limit`, so a stuck run
    // shows up as a wrong count instead of hanging the test.
    int frames = 0;
    while (!task.IsDone() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  [[nodiscard]] Vec3 Position() const { return rect_->GetTransform().LocalPosition(); }
  [[nodiscard]] Vec3 Scale() const { return rect_->GetTransform().LocalScale(); }

  platform::ui::CanvasGroup* group_ = nullptr;
  platform::ui::RectTransform* rect_ = nullptr;
};

// The tolerance is absolute and applies to each axis on its own.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- curves ----

TEST_F(ScreenAnimationsTest, AFadeCurveWritesOneValuePerFrameAndEndsOnTheCurvesEnd) {
  auto& fade = Make<FadeCurveScreenAnimation>();
  fade.time = 0.5f;
  fade.fadeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // 0.7 is not the curve's start, so finding 0 in written[0] proves that DoAction itself wrote the
  // first value before a frame ran.
  group_->SetAlpha(0.7f);
  platform::Task<> task = fade.DoAction(group_, &Tweens());
  std::vector<float> written{group_->Alpha()};
  // The bound of 100 ends the loop if the task hangs; the size check below then fails.
  while (!task.IsDone() && written.size() < 100) {
    Frames(1);
    written.push_back(group_->Alpha());
  }
  // One value from DoAction plus 32 frames gives 33. This is an ASSERT because the lines below
  // index up to written[32].
  ASSERT_EQ(written.size(), 33u) << "32 frames of 1/64 s start before 0.5 s, then the end";
  for (std::size_t frame = 0; frame < 32; ++frame) EXPECT_NEAR(written[frame], frame / 32.0f, 1e-5f) << frame;
  // The last value before the end is 31/32 = 0.96875, so the fade does not arrive a frame early.
  EXPECT_LT(written[31], 1.0f);
  EXPECT_EQ(written[32], 1.0f) << "the curve's end value is reached";
}

// A filled `images` list takes the place of the group as the target of the fade. The group's alpha
// of 0.6 is not a value the curve ends on, so a stray write to it would show.
TEST_F(ScreenAnimationsTest, AFadeCurveOverImagesChangesTheirAlphaOnlyAndLeavesTheGroupAlone) {
  auto& fade = Make<FadeCurveScreenAnimation>();
  auto& first = MakeElement(rect_->GetGameObject(), platform::Vec2(0.0f)).GetGameObject();
  auto& second = MakeElement(rect_->GetGameObject(), platform::Vec2(0.0f)).GetGameObject();
  auto* firstImage = first.GetBehaviour<platform::ui::Image>();
  auto* secondImage = second.GetBehaviour<platform::ui::Image>();
  // The two images get different colours, so a fade that overwrote red, green or blue, or copied
  // one image's colour to the other, would fail the exact comparison at the end.
  firstImage->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  secondImage->SetColor({0.9f, 0.8f, 0.7f, 1.0f});
  fade.time = 0.25f;
  fade.fadeCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  fade.images = {firstImage, secondImage};
  group_->SetAlpha(0.6f);

  platform::Task<> task = fade.DoAction(group_, &Tweens());
  EXPECT_EQ(firstImage->Alpha(), 1.0f);
  // 8 of the 16 frames are half of 0.25 s, where the falling line from 1 to 0 reads 0.5.
  Frames(8);
  EXPECT_NEAR(firstImage->Alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(secondImage->Alpha(), 0.5f, 1e-5f);
  FramesUntilDone(task);
  EXPECT_EQ(firstImage->Color(), platform::Vec4(0.2f, 0.3f, 0.4f, 0.0f));
  EXPECT_EQ(secondImage->Color(), platform::Vec4(0.9f, 0.8f, 0.7f, 0.0f));
  EXPECT_EQ(group_->Alpha(), 0.6f);
}

// With a time of 0 these two effects write the curve's last value inside DoAction and hand back a
// finished task, so no frame is run here. The move curve differs: it still waits one frame.
TEST_F(ScreenAnimationsTest, CurvesOfNoDurationJumpToTheirEnd) {
  auto& fade = Make<FadeCurveScreenAnimation>();
  fade.time = 0.0f;
  fade.fadeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
  platform::Task<> fading = fade.DoAction(group_, &Tweens());
  EXPECT_TRUE(fading.IsDone());
  EXPECT_NEAR(group_->Alpha(), 0.8f, 1e-6f);

  // Added straight to the element Make built, because a second Make would repoint group_ and rect_
  // to another one.
  auto& scale = rect_->GetGameObject().AddBehaviour<ScaleCurveScreenAnimation>();
  scale.time = 0.0f;
  scale.scaleCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.5f);
  platform::Task<> scaling = scale.DoAction(group_, &Tweens());
  EXPECT_TRUE(scaling.IsDone()) << "finishes at once";
  ExpectNear(Scale(), Vec3(1.5f));
}

// The curve's value is the share of the way from the start to endValue, held to at most 1. From x
// = 10 to 110, a curve end of 2 counts as 1 and lands on 110, while 0.5 gives 10 + 0.5 * 100 = 60.
TEST_F(ScreenAnimationsTest, AMoveCurveOfNoDurationAppliesExactlyOneClampedStep) {
  struct Case {
    float curveEnd;
    Vec3 expected;
  };
  for (const Case& c : {Case{2.0f, Vec3(110.0f, 20.0f, 0.0f)}, Case{0.5f, Vec3(60.0f, 20.0f, 0.0f)}}) {
    auto& move = Make<MoveCurveScreenAnimation>();
    move.time = 0.0f;
    move.endValue = Vec3(110.0f, 20.0f, 0.0f);
    move.moveCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, c.curveEnd);
    platform::Task<> task = move.DoAction(group_, &Tweens());
    ExpectNear(Position(), c.expected);
    EXPECT_EQ(FramesUntilDone(task), 1) << "one step, one wait";
    // Checked again after the frame, because the closing wait must not apply a second step.
    ExpectNear(Position(), c.expected);
  }
}

// The move curve advances its clock before it writes, unlike the fade and scale curves, which
// begin on the curve's start. One frame is 1/16 of 0.25 s and the way is 64 units, so the step
// made in DoAction goes from 10 to 14. The sixteenth step falls on frame 15, and frame 16 is the
// wait after it.
TEST_F(ScreenAnimationsTest, AMoveCurveStepsFirstThenMovesAndEndsOnItsEndValue) {
  auto& move = Make<MoveCurveScreenAnimation>();
  move.time = 0.25f;
  move.endValue = Vec3(74.0f, 20.0f, 0.0f);
  move.moveCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // The rectangle is left unset on purpose, so the run has to find it through the group it is
  // given.
  EXPECT_EQ(move.rectTransform.Get(), nullptr);
  platform::Task<> task = move.DoAction(group_, &Tweens());
  EXPECT_EQ(move.rectTransform.Get(), rect_) << "the group's own rectangle is taken and kept";
  ExpectNear(Position(), Vec3(14.0f, 20.0f, 0.0f));  // the first step is applied at once
  EXPECT_EQ(FramesUntilDone(task), 16);
  ExpectNear(Position(), Vec3(74.0f, 20.0f, 0.0f));
}

// Half way, after 8 of 16 frames, the scale is 0.5 + 0.5 * 0.75 = 0.875. The end of 1.25 lies
// above 1 and must arrive as it is, where a move curve would be cut to 1.
TEST_F(ScreenAnimationsTest, AScaleCurveStartsAtTheCurvesStartAndEndsAtItsEndUnclamped) {
  auto& scale = Make<ScaleCurveScreenAnimation>();
  scale.time = 0.25f;
  scale.scaleCurve = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.25f);
  platform::Task<> task = scale.DoAction(group_, &Tweens());
  ExpectNear(Scale(), Vec3(0.5f));
  Frames(8);
  ExpectNear(Scale(), Vec3(0.875f));
  EXPECT_EQ(FramesUntilDone(task), 8);
  ExpectNear(Scale(), Vec3(1.25f));
}

// Resetting a curve does not complete it: after 4 of 16 frames the alpha stays near 0.25. The task
// still needs one frame, since the run sees the stop only when it checks again.
TEST_F(ScreenAnimationsTest, ResettingACurveStopsItWhereItStands) {
  auto& fade = Make<FadeCurveScreenAnimation>();
  fade.time = 0.25f;
  fade.fadeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  platform::Task<> task = fade.DoAction(group_, &Tweens());
  Frames(4);
  const float reached = group_->Alpha();
  fade.Reset();
  EXPECT_EQ(FramesUntilDone(task), 1) << "ends at its next check";
  // 20 frames are more than the 12 the fade had left, so a run that was still alive would have
  // changed the alpha by now.
  Frames(20);
  EXPECT_EQ(group_->Alpha(), reached);
  fade.Reset();  // with nothing running: nothing happens
  EXPECT_EQ(group_->Alpha(), reached);
}

TEST_F(ScreenAnimationsTest, ANewCurveRunSupersedesARunningOneInsteadOfRacingIt) {
  auto& fade = Make<FadeCurveScreenAnimation>();
  fade.time = 0.25f;
  fade.fadeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  platform::Task<> first = fade.DoAction(group_, &Tweens());
  Frames(4);
  platform::Task<> second = fade.DoAction(group_, &Tweens());
  Frames(1);
  EXPECT_TRUE(first.IsDone()) << "the superseded run stops";
  EXPECT_FALSE(second.IsDone());
  // The second run counts from 0 again: 1 + 7 frames are 8 of its 16, hence 0.5. Two runs
  // advancing one shared clock would be further along by now.
  Frames(7);
  EXPECT_NEAR(group_->Alpha(), 0.5f, 1e-5f) << "the clock advances once a frame, not once per run";
  EXPECT_EQ(FramesUntilDone(second), 8);
  EXPECT_EQ(group_->Alpha(), 1.0f);
}

// The time scale is set once and holds for both passes. At half speed 0.25 s of scaled time takes
// 0.5 s of frames, so 32, while the unscaled run keeps its 16.
TEST_F(ScreenAnimationsTest, ScaledCurvesFollowTheTimeScaleAndUnscaledOnesDoNot) {
  Tweens().SetTimeScale(0.5f);
  for (bool unscaled : {false, true}) {
    auto& fade = Make<FadeCurveScreenAnimation>();
    fade.time = 0.25f;
    fade.useUnscaledTime = unscaled;
    fade.fadeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    platform::Task<> task = fade.DoAction(group_, &Tweens());
    EXPECT_EQ(FramesUntilDone(task), unscaled ? 16 : 32) << "unscaled " << unscaled;
  }
}

// ---- tweens ----

TEST_F(ScreenAnimationsTest, ADelayedFadeTweenFinishesItsRunWhenDelayAndTimeHavePassed) {
  struct Case {
    bool unscaled;
    float timeScale;
    int frames;
  };
  // Delay and time add up to 0.2 + 0.3 = 0.5 s, so 32 frames. The 64 at half speed show that the
  // delay is scaled too: with a delay at full speed the run would last 0.2 + 0.6 = 0.8 s, about 52
  // frames.
  for (const Case& c : {Case{false, 1.0f, 32}, Case{false, 0.5f, 64}, Case{true, 0.5f, 32}}) {
    Tweens().SetTimeScale(c.timeScale);
    auto& fade = Make<FadeTweenScreenAnimation>();
    fade.time = 0.3f;
    fade.delay = 0.2f;
    fade.endValue = 0.0f;
    fade.easeType = platform::Ease::Linear;
    fade.useUnscaledTime = c.unscaled;
    group_->SetAlpha(1.0f);
    platform::Task<> task = fade.DoAction(group_, &Tweens());
    EXPECT_EQ(FramesUntilDone(task), c.frames) << "unscaled " << c.unscaled << ", time scale " << c.timeScale;
    EXPECT_EQ(group_->Alpha(), 0.0f);
  }
}

TEST_F(ScreenAnimationsTest, AFadeTweenStartsFromTheAlphaItFindsWhenItBegins) {
  auto& fade = Make<FadeTweenScreenAnimation>();
  fade.time = 0.25f;
  fade.delay = 0.125f;
  fade.endValue = 1.0f;
  fade.easeType = platform::Ease::Linear;
  group_->SetAlpha(0.5f);
  platform::Task<> task = fade.DoAction(group_, &Tweens());
  Frames(4);
  group_->SetAlpha(0.2f);
  Frames(12);
  EXPECT_NEAR(group_->Alpha(), 0.6f, 1e-4f) << "half way from 0.2 to 1";
  FramesUntilDone(task);
  EXPECT_EQ(group_->Alpha(), 1.0f);
}

TEST_F(ScreenAnimationsTest, AFadeTweenOverImagesFadesEachImageAndEndsWithThem) {
  auto& fade = Make<FadeTweenScreenAnimation>();
  auto* first =
      MakeElement(rect_->GetGameObject(), platform::Vec2(0.0f)).GetGameObject().GetBehaviour<platform::ui::Image>();
  auto* second =
      MakeElement(rect_->GetGameObject(), platform::Vec2(0.0f)).GetGameObject().GetBehaviour<platform::ui::Image>();
  first->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  fade.time = 0.25f;
  fade.endValue = 0.25f;
  fade.images = {first, second};
  platform::Task<> task = fade.DoAction(group_, &Tweens());
  // One tween per image and none for the group; the task is done once both have ended.
  EXPECT_EQ(fade.StartedTweens().size(), 2u);
  EXPECT_EQ(FramesUntilDone(task), 16);
  EXPECT_EQ(first->Color(), platform::Vec4(0.1f, 0.2f, 0.3f, 0.25f));
  EXPECT_EQ(second->Alpha(), 0.25f);
  EXPECT_EQ(group_->Alpha(), 1.0f);
}

// The runs last 32 frames and start 16 apart, so the first ends at frame 32 with the second half
// way. Each task must follow its own tween although both write the same alpha.
TEST_F(ScreenAnimationsTest, AFadeTweenLeftFromAnEarlierRunCannotFinishTheNewerRun) {
  auto& fade = Make<FadeTweenScreenAnimation>();
  fade.time = 0.5f;
  fade.endValue = 0.0f;
  platform::Task<> first = fade.DoAction(group_, &Tweens());
  Frames(16);
  platform::Task<> second = fade.DoAction(group_, &Tweens());
  EXPECT_EQ(fade.StartedTweens().size(), 2u) << "both runs' tweens are listed";
  Frames(16);
  EXPECT_TRUE(first.IsDone()) << "the first tween ended its own run";
  EXPECT_FALSE(second.IsDone()) << "and only its own";
  Frames(8);
  EXPECT_FALSE(second.IsDone());
  // The second run is at 24 of 32 frames here, so its end can only come from the reset.
  fade.Reset();
  EXPECT_TRUE(second.IsDone()) << "a reset completes the running tween, which ends its run";
  EXPECT_EQ(group_->Alpha(), 0.0f);
  EXPECT_TRUE(fade.StartedTweens().empty());
  EXPECT_FALSE(Tweens().IsTweening(*group_));
}

// After 5 of 32 frames the rectangle is still on its way, so the end position checked below comes
// from Reset itself, with no further frame.
TEST_F(ScreenAnimationsTest, ResettingAMoveTweenPutsTheRectangleAtItsEndAndFinishesTheRun) {
  auto& move = Make<MoveTweenScreenAnimation>();
  move.time = 0.5f;
  move.endValue = Vec3(300.0f, -40.0f, 0.0f);
  platform::Task<> task = move.DoAction(group_, &Tweens());
  Frames(5);
  EXPECT_FALSE(task.IsDone());
  move.Reset();
  EXPECT_TRUE(task.IsDone());
  ExpectNear(Position(), Vec3(300.0f, -40.0f, 0.0f));
}

// The scale tween's delay of 16 frames equals the whole move, so the scale starts when the move
// ends. After 8 frames the move is half way, at (10 + 32, 20 + 16); the scale is half way 16
// frames later, at 0.5.
TEST_F(ScreenAnimationsTest, MoveAndScaleTweensRunFromWhereTheRectangleStandsToTheirEnds) {
  auto& move = Make<MoveTweenScreenAnimation>();
  move.time = 0.25f;
  move.endValue = Vec3(74.0f, 52.0f, 0.0f);
  move.easeType = platform::Ease::Linear;
  auto& scale = rect_->GetGameObject().AddBehaviour<ScaleTweenScreenAnimation>();
  scale.time = 0.25f;
  scale.delay = 0.25f;
  scale.endValue = 0.0f;
  scale.easeType = platform::Ease::Linear;

  platform::Task<> moving = move.DoAction(group_, &Tweens());
  platform::Task<> scaling = scale.DoAction(group_, &Tweens());
  Frames(8);
  ExpectNear(Position(), Vec3(42.0f, 36.0f, 0.0f));
  ExpectNear(Scale(), Vec3(1.0f));  // still in its delay
  EXPECT_EQ(FramesUntilDone(moving), 8);
  ExpectNear(Position(), Vec3(74.0f, 52.0f, 0.0f));
  Frames(8);
  ExpectNear(Scale(), Vec3(0.5f));
  EXPECT_EQ(FramesUntilDone(scaling), 8);
  ExpectNear(Scale(), Vec3(0.0f));
}

// Same rule as for fades: the first run ends at frame 16, when the second, begun at frame 8, still
// has 8 frames to go.
TEST_F(ScreenAnimationsTest, AMoveTweenFromAnEarlierRunCannotFinishTheNewerRun) {
  auto& move = Make<MoveTweenScreenAnimation>();
  move.time = 0.25f;
  move.endValue = Vec3(74.0f, 20.0f, 0.0f);
  platform::Task<> first = move.DoAction(group_, &Tweens());
  Frames(8);
  platform::Task<> second = move.DoAction(group_, &Tweens());
  Frames(8);
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(second.IsDone());
  EXPECT_EQ(FramesUntilDone(second), 8);
}

// ---- the tween engine an effect is handed ----

// Each effect runs on the tween engine it is handed, here one running at double
// speed, and not on the one made later (the one that lives now, at normal
// speed); handed none, a curve runs on the plain frame time and a tween effect
// fails, naming what it lacks.
TEST_F(ScreenAnimationsTest, AnEffectRunsOnTheTweenEngineItIsHandedNotTheOneThatLivesNow) {
  enum class Kind { FadeCurve, FadeTween };
  struct Case {
    const char* name;
    Kind kind;
    bool handed;
    int frames;  // to the end of a 0.5 s run; -1: the run fails at once
  };
  const Case cases[] = {
      {"a curve on the handed engine's time scale", Kind::FadeCurve, true, 16},
      {"a tween on the handed engine", Kind::FadeTween, true, 16},
      {"a curve handed none runs on the frame time", Kind::FadeCurve, false, 32},
      {"a tween handed none fails", Kind::FadeTween, false, -1},
  };
  // The engines must differ in speed, because the frame count tells which one ran the effect: 0.5
  // s takes 16 frames at double speed and 32 at normal speed.
  Tweens().SetTimeScale(2.0f);
  platform::Tweens later(Engine());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IBXScreenAnimation* effect = nullptr;
    if (c.kind == Kind::FadeCurve) {
      auto& fade = Make<FadeCurveScreenAnimation>();
      fade.time = 0.5f;
      fade.fadeCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
      effect = &fade;
    } else {
      auto& fade = Make<FadeTweenScreenAnimation>();
      fade.time = 0.5f;
      fade.endValue = 0.0f;
      fade.easeType = platform::Ease::Linear;
      effect = &fade;
    }
    group_->SetAlpha(1.0f);
    platform::Task<> task = effect->DoAction(group_, c.handed ? &Tweens() : nullptr);
    // Checked right after DoAction, so a tween that landed on the wrong engine is caught before it
    // could finish.
    EXPECT_EQ(later.ActiveTweenCount(), 0);
    if (c.frames < 0) {
      // The failure arrives through the task, not as an exception from DoAction, and Result throws
      // it. The text must also name the element, which Make calls "screen".
      ASSERT_TRUE(task.IsFaulted());
      try {
        task.Result();
      } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("without a tween engine"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'screen'"), std::string::npos) << error.what();
      }
      continue;
    }
    EXPECT_EQ(FramesUntilDone(task), c.frames);
    EXPECT_EQ(group_->Alpha(), 0.0f);
  }
}

// The second engine is made in the middle of the run, so a Reset that looked up the current engine
// would find no tween there, leaving the task open and the handed engine's count above 0.
TEST_F(ScreenAnimationsTest, AResetKillsTheTweensOnTheEngineTheRunWasHanded) {
  auto& fade = Make<FadeTweenScreenAnimation>();
  fade.time = 0.5f;
  fade.endValue = 0.0f;
  group_->SetAlpha(1.0f);
  platform::Task<> task = fade.DoAction(group_, &Tweens());
  Frames(4);
  platform::Tweens later(Engine());
  fade.Reset();
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(group_->Alpha(), 0.0f) << "completed, so at its end";
  EXPECT_EQ(Tweens().ActiveTweenCount(), 0);
}

}  // namespace
}  // namespace brevix::ui_test
