/*
 * Tests how a screen view plays its show and close effects and keeps its visibility in step with
 * them. Some screens use a hand-finished effect, which lets a test stop in the middle of a
 * transition and inspect alpha, input flags and the service's screen state. Others use the real
 * fade, scale and move effects, timed in frames, to check that overlapping requests end as the
 * last one asked. The remaining cases cover skipped effects, a failing effect, and a screen
 * destroyed while it is showing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/animations/FadeCurveScreenAnimation.h"
#include "framework/ui/animations/FadeTweenScreenAnimation.h"
#include "framework/ui/animations/MoveTweenScreenAnimation.h"
#include "framework/ui/animations/ScaleCurveScreenAnimation.h"
#include "framework/ui/views/ScreenAnimationView.h"
#include "platform/core/Log.h"
#include "platform/tween/Curve.h"

namespace brevix::ui_test {
namespace {

using Animations = std::vector<platform::ObjRef<IBXScreenAnimation>>;

// An effect the test finishes by hand; it counts its runs and resets.
class ManualAnimation final : public platform::Behaviour, public IBXScreenAnimation {
 public:
  platform::Task<> DoAction(platform::ui::CanvasGroup* /*canvasGroup*/, platform::Tweens* tweens) override {
    // Runs before the coroutine first waits, so a test can read the count as soon as the request
    // returns.
    ++runs;
    handed = tweens;
    // Thrown inside the coroutine, so the error travels through the returned task, not straight
    // out of the call.
    if (fail) throw std::runtime_error("effect failed");
    completion_ = std::make_shared<platform::CompletionSource<>>();
    // The local copy keeps the source alive while this run waits: Finish clears the member, and a
    // later run puts a new source there.
    const auto mine = completion_;
    co_await mine->GetTask();
  }
  void Reset() override {
    // Counted even when nothing is running. A run in progress is ended here, so an interrupted
    // effect doesn't leave its task waiting.
    ++resets;
    Finish();
  }
  void Finish() {
    // The member is emptied before the result is set, because setting it can resume the waiting
    // screen at once, and that code may start a new run. A second Finish finds null and does
    // nothing.
    if (completion_) std::exchange(completion_, nullptr)->SetResult();
  }

  int runs = 0;
  int resets = 0;
  platform::Tweens* handed = nullptr;
  bool fail = false;

 private:
  std::shared_ptr<platform::CompletionSource<>> completion_;
};

// A snapshot of the screen's CanvasGroup, so a later change doesn't alter values already taken.
struct Visibility {
  float alpha;
  bool interactable;
  bool blocksRaycasts;
};

enum class Effect { FadeCurve, FadeTween, ScaleCurve, MoveTween };

class ScreenAnimationViewTest : public UiTest {
 protected:
  // A screen with one show and one close effect of the test's own.
  ScreenAnimationView& MakeManualScreen(bool hideByDefault) {
    return MakeScreen<ScreenAnimationView>(kPopup, [&](ScreenAnimationView& view) {
      // Both effects sit on the screen's own game object, which owns them; the fixture keeps plain
      // pointers for the test to steer.
      show_ = &view.GetGameObject().AddBehaviour<ManualAnimation>();
      close_ = &view.GetGameObject().AddBehaviour<ManualAnimation>();
      SetAuthored<ScreenAnimationView>(view, "hideByDefault", hideByDefault);
      SetAuthored<ScreenAnimationView>(view, "showAnimations", Animations{show_});
      SetAuthored<ScreenAnimationView>(view, "closeAnimations", Animations{close_});
    });
  }

  // A screen whose show and close effects of one kind take `seconds` each.
  ScreenAnimationView& MakeAnimatedScreen(Effect effect, bool hideByDefault, float seconds) {
    return MakeScreen<ScreenAnimationView>(kPopup, [&](ScreenAnimationView& view) {
      platform::GameObject& object = view.GetGameObject();
      Animations show;
      Animations close;
      // The show and close effects mirror each other. Curve effects state both ends, 0 to 1 and
      // back, while tween effects state only where they finish. The move effect slides to y =
      // -2000 on closing and back to the origin on showing, and doesn't change alpha itself.
      switch (effect) {
        case Effect::FadeCurve:
          show.emplace_back(&FadeCurve(object, seconds, 0.0f, 1.0f));
          close.emplace_back(&FadeCurve(object, seconds, 1.0f, 0.0f));
          break;
        case Effect::FadeTween:
          show.emplace_back(&FadeTween(object, seconds, 1.0f));
          close.emplace_back(&FadeTween(object, seconds, 0.0f));
          break;
        case Effect::ScaleCurve:
          show.emplace_back(&ScaleCurve(object, seconds, 0.0f, 1.0f));
          close.emplace_back(&ScaleCurve(object, seconds, 1.0f, 0.0f));
          break;
        case Effect::MoveTween:
          show.emplace_back(&MoveTween(object, seconds, platform::Vec3(0.0f)));
          close.emplace_back(&MoveTween(object, seconds, platform::Vec3(0.0f, -2000.0f, 0.0f)));
          break;
      }
      SetAuthored<ScreenAnimationView>(view, "hideByDefault", hideByDefault);
      SetAuthored<ScreenAnimationView>(view, "showAnimations", std::move(show));
      SetAuthored<ScreenAnimationView>(view, "closeAnimations", std::move(close));
    });
  }

  static FadeCurveScreenAnimation& FadeCurve(platform::GameObject& object, float seconds, float from, float to) {
    auto& fade = object.AddBehaviour<FadeCurveScreenAnimation>();
    fade.time = seconds;
    // The curve spans 0 to 1 whatever the duration; the seconds are held in the time field.
    fade.fadeCurve = platform::AnimationCurve::Linear(0.0f, from, 1.0f, to);
    return fade;
  }
  static FadeTweenScreenAnimation& FadeTween(platform::GameObject& object, float seconds, float to) {
    auto& fade = object.AddBehaviour<FadeTweenScreenAnimation>();
    fade.time = seconds;
    fade.endValue = to;
    fade.easeType = platform::Ease::Linear;
    return fade;
  }
  static ScaleCurveScreenAnimation& ScaleCurve(platform::GameObject& object, float seconds, float from, float to) {
    auto& scale = object.AddBehaviour<ScaleCurveScreenAnimation>();
    scale.time = seconds;
    scale.scaleCurve = platform::AnimationCurve::Linear(0.0f, from, 1.0f, to);
    return scale;
  }
  static MoveTweenScreenAnimation& MoveTween(platform::GameObject& object, float seconds, platform::Vec3 to) {
    auto& move = object.AddBehaviour<MoveTweenScreenAnimation>();
    move.time = seconds;
    move.endValue = to;
    return move;
  }

  static Visibility Of(const ScreenAnimationView& view) {
    const auto* group = view.GetGameObject().GetBehaviour<platform::ui::CanvasGroup>();
    // The order must match the fields of Visibility, as two of them are both bool and a swap would
    // compile.
    return {group->Alpha(), group->Interactable(), group->BlocksRaycasts()};
  }

  BXScreenState State() { return Service().GetScreenState(kPopup); }

  // Set by MakeManualScreen only; both stay null in tests that use real effects.
  ManualAnimation* show_ = nullptr;
  ManualAnimation* close_ = nullptr;
};

TEST_F(ScreenAnimationViewTest, AHiddenScreenBecomesUsableAndShownOnlyWhenItsShowEffectsEnd) {
  auto& view = MakeManualScreen(true);
  Frames(1);
  // Created after the first frame, so the journal starts with the show request.
  ServiceJournal journal(Service());
  view.ShowScreen();
  EXPECT_EQ(show_->runs, 1);
  EXPECT_EQ(close_->resets, 1) << "the opposite list is reset first";
  Visibility now = Of(view);
  // Alpha is already 1 while the effect runs, but input stays off until it ends.
  EXPECT_EQ(now.alpha, 1.0f);
  EXPECT_FALSE(now.interactable);
  Frames(3);
  EXPECT_EQ(State(), BXScreenState::Showing);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"show:Screens/Popup"}));

  // No frame is stepped before the next checks: finishing the effect resumes the screen
  // immediately, and the state and event follow in the same call.
  show_->Finish();
  now = Of(view);
  EXPECT_TRUE(now.interactable);
  EXPECT_TRUE(now.blocksRaycasts);
  EXPECT_EQ(State(), BXScreenState::Shown);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"shown:Screens/Popup"}));
}

// The effects are handed the tween engine bound in the screen's container,
// not the one that lives now.
TEST_F(ScreenAnimationViewTest, TheEffectsArePlayedOnTheTweenEngineOfTheScreensContainer) {
  auto& view = MakeManualScreen(true);
  Frames(1);
  // A second tween engine, newer than the one in the container. A screen that picked up the most
  // recent engine would hand this one to its effects.
  platform::Tweens later(Engine());
  view.ShowScreen();
  EXPECT_EQ(show_->handed, &Tweens());
  show_->Finish();
  view.CloseScreen();
  EXPECT_EQ(close_->handed, &Tweens());
  close_->Finish();  // an effect left waiting would hold its task for good
  Frames(1);
}

TEST_F(ScreenAnimationViewTest, AnAlreadyUsableScreenShowsWithoutEffects) {
  auto& view = MakeManualScreen(false);
  Frames(1);
  // Half transparent but still interactable: the effects are skipped because the screen is usable,
  // and alpha must still be brought to 1.
  view.GetGameObject().GetBehaviour<platform::ui::CanvasGroup>()->SetAlpha(0.5f);
  view.ShowScreen();
  EXPECT_EQ(show_->runs, 0);
  EXPECT_EQ(Of(view).alpha, 1.0f);
  Frames(1);
  EXPECT_EQ(State(), BXScreenState::Shown);
}

TEST_F(ScreenAnimationViewTest, AnAlreadyTransparentScreenClosesWithoutEffects) {
  auto& view = MakeManualScreen(true);
  Frames(1);
  // Interactable but fully transparent, so it is alpha that decides a close needs no effects. The
  // flag set here must still be cleared.
  view.GetGameObject().GetBehaviour<platform::ui::CanvasGroup>()->SetInteractable(true);
  view.CloseScreen();
  EXPECT_EQ(close_->runs, 0);
  const Visibility now = Of(view);
  EXPECT_EQ(now.alpha, 0.0f);
  EXPECT_FALSE(now.interactable);
  EXPECT_FALSE(now.blocksRaycasts);
  Frames(1);
  EXPECT_EQ(State(), BXScreenState::Closed);
}

TEST_F(ScreenAnimationViewTest, AVisibleScreenStopsCatchingTouchesAtOnceAndTurnsTransparentWhenItsCloseEnds) {
  auto& view = MakeManualScreen(false);
  Frames(1);
  view.CloseScreen();
  // The show effect is reset although it never ran; the opposite list is reset on each request.
  EXPECT_EQ(show_->resets, 1);
  Visibility now = Of(view);
  EXPECT_FALSE(now.interactable);
  EXPECT_FALSE(now.blocksRaycasts);
  // Input goes off at once, while alpha stays 1 until the close effect finishes.
  EXPECT_EQ(now.alpha, 1.0f);
  EXPECT_EQ(State(), BXScreenState::Closing);
  close_->Finish();
  EXPECT_EQ(Of(view).alpha, 0.0f);
  EXPECT_EQ(State(), BXScreenState::Closed);
}

// The overlapping requests, with each kind of effect: whatever the timing, the
// screen ends as the latest request asks, and stays so.
struct OverlapCase {
  std::string name;
  Effect effect;
};

class ScreenAnimationOverlapTest : public ScreenAnimationViewTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(ScreenAnimationOverlapTest, ACloseDuringAShowLeavesTheScreenHiddenAndLettingTouchesThrough) {
  auto& view = MakeAnimatedScreen(GetParam().effect, true, 0.25f);
  Frames(1);
  view.ShowScreen();
  // 5 frames at 64 a second are about 0.08 s, well inside the 0.25 s effect, and the assertion
  // confirms that the show is still running.
  Frames(5);
  ASSERT_EQ(State(), BXScreenState::Showing);
  view.CloseScreen();
  // 40 frames are 0.625 s, enough for the close to finish and for a leftover of the interrupted
  // show to do damage if it were still alive.
  Frames(40);
  const Visibility now = Of(view);
  EXPECT_EQ(now.alpha, 0.0f);
  EXPECT_FALSE(now.interactable);
  EXPECT_FALSE(now.blocksRaycasts) << "an invisible screen must not swallow touches";
  EXPECT_EQ(State(), BXScreenState::Closed);
}

TEST_P(ScreenAnimationOverlapTest, AShowDuringACloseLeavesTheScreenVisibleAndUsable) {
  auto& view = MakeAnimatedScreen(GetParam().effect, false, 0.25f);
  Frames(1);
  // The mirror case: a visible screen starts to close and is asked to show again before the close
  // has ended. The old close must not turn it transparent later.
  view.CloseScreen();
  Frames(5);
  ASSERT_EQ(State(), BXScreenState::Closing);
  view.ShowScreen();
  Frames(40);
  const Visibility now = Of(view);
  EXPECT_EQ(now.alpha, 1.0f);
  EXPECT_TRUE(now.interactable);
  EXPECT_TRUE(now.blocksRaycasts);
  EXPECT_EQ(State(), BXScreenState::Shown);
}

TEST_P(ScreenAnimationOverlapTest, TheShowReportsShownInTheFrameItsEffectEnds) {
  auto& view = MakeAnimatedScreen(GetParam().effect, true, 0.25f);
  Frames(1);
  int shownAt = -1;
  int frame = 0;
  // Captures the loop counter by reference, so it notes the number of the frame being stepped when
  // the event arrives.
  platform::Subscription shown = Service().OnScreenShown().Subscribe([&](const BXScreen&) { shownAt = frame; });
  view.ShowScreen();
  // Stops at the first report. 0.25 s × 64 gives frame 16; the limit of 20 leaves shownAt at -1 if
  // no report comes.
  for (frame = 1; frame <= 20 && shownAt < 0; ++frame) Frames(1);
  EXPECT_EQ(shownAt, 16) << "0.25 s at 64 frames a second";
  EXPECT_EQ(Of(view).alpha, 1.0f);
  EXPECT_TRUE(Of(view).interactable);
}

INSTANTIATE_TEST_SUITE_P(Effects, ScreenAnimationOverlapTest,
                         ::testing::Values(OverlapCase{"FadeCurve", Effect::FadeCurve},
                                           OverlapCase{"FadeTween", Effect::FadeTween},
                                           OverlapCase{"ScaleCurve", Effect::ScaleCurve},
                                           OverlapCase{"MoveTween", Effect::MoveTween}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScreenAnimationViewTest, TheLatestRequestWinsWhenEffectsEndOutOfOrder) {
  auto& view = MakeManualScreen(true);
  Frames(1);
  view.ShowScreen();
  view.CloseScreen();  // resets the show effect, whose run ends here
  EXPECT_EQ(show_->resets, 1);
  view.ShowScreen();  // resets the close effect
  // The first show request had already reset the close effect once, so the second makes 2.
  EXPECT_EQ(close_->resets, 2);
  Frames(2);
  EXPECT_FALSE(Of(view).interactable) << "the second show still runs";
  // Ends the second run; the first was ended by the reset during the close. Neither that ended run
  // nor the interrupted close may have changed the screen meanwhile.
  show_->Finish();
  const Visibility now = Of(view);
  EXPECT_EQ(now.alpha, 1.0f);
  EXPECT_TRUE(now.interactable);
  EXPECT_EQ(State(), BXScreenState::Shown);
}

TEST_F(ScreenAnimationViewTest, AFailingEffectEndsTheShowWhereItStandsAndIsReported) {
  auto& view = MakeManualScreen(true);
  Frames(1);
  show_->fail = true;
  // The error is expected, so the log's echo is off just while it occurs.
  platform::Log::SetEcho(false);
  const std::int64_t errors = Engine().ErrorCount();
  view.ShowScreen();
  Frames(1);
  platform::Log::SetEcho(true);
  EXPECT_GT(Engine().ErrorCount(), errors);
  const Visibility now = Of(view);
  EXPECT_EQ(now.alpha, 1.0f) << "kept as set before the error";
  EXPECT_FALSE(now.interactable);
  // The transition stops where it failed: input stays off and the state never moves on to Shown.
  EXPECT_EQ(State(), BXScreenState::Showing);
}

TEST_F(ScreenAnimationViewTest, ADestroyedScreenDropsItsRunningShow) {
  auto& view = MakeAnimatedScreen(Effect::FadeCurve, true, 0.25f);
  Frames(1);
  view.ShowScreen();
  Frames(2);
  // Takes the whole object, the screen and its effect together, 2 frames into a show of 16. The 30
  // frames after it give a late continuation time to surface as an error.
  Engine().Destroy(view.GetGameObject());
  Frames(30);
  EXPECT_EQ(State(), BXScreenState::Closed) << "unregistered; nothing reported afterwards";
  EXPECT_EQ(Engine().ErrorCount(), 0);
}

}  // namespace
}  // namespace brevix::ui_test
