/*
 * Checks when tweens start, advance and end, and which values they write on the way. Durations are
 * given in seconds and the results read after whole frames of 1/64 s, so an expected frame is the
 * duration times 64, rounded up. Handlers on the Navigation stage run before the tween update,
 * which lets some tests make tweens or move objects within a frame. Middle values are compared
 * with the easing formula within a tolerance, while end values are mostly compared exactly. The
 * rest covers loops, delays, time scale, rotations and the kinds of value a tween can drive.
 */
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Transform.h"

namespace platform::tween_test {
namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, HalfSecondMoveEndsExactlyOnFrame32AndFollowsTheDefaultEase) {
  Transform& transform = Make().GetTransform();
  std::int64_t completedIn = 0;
  const TweenHandle handle =
      tweens.Move(transform, {8.0f, -4.0f, 2.0f}, 0.5f).OnComplete([&] { completedIn = Frame(); });

  int played = 0;
  for (int frame : {1, 8, 16, 24, 31}) {
    // The list holds absolute frames, so only the difference is run: 1, 7, 8, 8 and 7.
    Frames(frame - played);
    played = frame;
    SCOPED_TRACE(frame);
    const float eased = OutQuad(static_cast<float>(frame) / 32.0f);
    EXPECT_NEAR(transform.Position().x, 8.0f * eased, 1e-5f);
    EXPECT_NEAR(transform.Position().y, -4.0f * eased, 1e-5f);
    EXPECT_TRUE(tweens.IsActive(handle));
  }
  Frames(1);
  // Exact on purpose: the last update must write the given end, not a rounded result of the
  // easing.
  EXPECT_EQ(transform.Position(), Vec3(8.0f, -4.0f, 2.0f));
  EXPECT_FALSE(tweens.IsActive(handle));
  EXPECT_EQ(completedIn, 32);
}

TEST_F(TweenTiming, TweenMadeDuringAFrameAdvancesInThatFramesUpdate) {
  Transform& transform = Make().GetTransform();
  std::int64_t completedIn = 0;
  // Navigation runs before the tween update, as the frame's systems do.
  Subscription maker = engine.AddStageHandler(Stage::Navigation, [&] {
    if (Frame() == 5) tweens.MoveX(transform, 1.0f, 0.5f).OnComplete([&] { completedIn = Frame(); });
  });
  Frames(40);
  // Frame 5 already counts as the first of the 32, so the tween ends on frame 36.
  EXPECT_EQ(completedIn, 5 + 31);
}

TEST_F(TweenTiming, TweenMadeInACallbackStartsWithTheNextUpdate) {
  Transform& transform = Make().GetTransform();
  std::int64_t secondDone = 0;
  tweens.DelayedCall(2 * kFrame,
                     [&] { tweens.MoveX(transform, 1.0f, 2 * kFrame).OnComplete([&] { secondDone = Frame(); }); });
  Frames(10);
  // The call runs in frame 2. Its tween is left out of that update, advances in frames 3 and 4,
  // and ends on 4; joining the running update would end it on 3.
  EXPECT_EQ(secondDone, 4);
}

TEST_F(TweenTiming, ZeroDurationLandsInTheSameFrame) {
  Transform& transform = Make().GetTransform();
  int completions = 0;
  tweens.MoveY(transform, 3.0f, 0.0f).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(transform.Position().y, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndReadsItWhenTheDelayEnds) {
  Transform& transform = Make().GetTransform();
  std::int64_t completedIn = 0;
  tweens.MoveX(transform, 10.0f, 0.25f).SetDelay(0.25f).OnComplete([&] { completedIn = Frame(); });
  Frames(8);
  EXPECT_EQ(transform.Position().x, 0.0f);
  // Moved while the tween waits: the tween starts from here.
  transform.SetPosition({6.0f, 0.0f, 0.0f});
  Frames(16);
  // Frame 24 is 8 frames past the delay, half of the move: 6 + 4 * 0.75 = 9. A start read at
  // creation would give 7.5.
  EXPECT_NEAR(transform.Position().x, 6.0f + 4.0f * OutQuad(8.0f / 16.0f), 1e-5f);
  Frames(8);
  EXPECT_EQ(transform.Position().x, 10.0f);
  EXPECT_EQ(completedIn, 32);
}

TEST_F(TweenTiming, DelayAndDurationInTenthsStillEndOnTime) {
  GameObject& owner = Make();
  struct Alpha {
    float value = 1.0f;
  } alpha;
  std::int64_t completedIn = 0;
  tweens.To(owner, alpha.value, 0.0f, 0.3f).SetDelay(0.2f).OnComplete([&] { completedIn = Frame(); });
  // 0.2 s is 12.8 frames and 0.3 s is 19.2. What is left of the frame that ends the delay has to
  // count towards the tween; starting it on a whole frame would end it at 33. Tenths are not exact
  // in binary either, so the sum must not slip past frame 32.
  Frames(31);
  EXPECT_GT(alpha.value, 0.0f);
  Frames(1);
  EXPECT_EQ(alpha.value, 0.0f);
  EXPECT_EQ(completedIn, 32);
}

TEST_F(TweenTiming, TimeScaleSlowsScaledTweensOnly) {
  Transform& scaled = Make("scaled").GetTransform();
  Transform& unscaled = Make("unscaled").GetTransform();
  std::int64_t scaledDone = 0;
  std::int64_t unscaledDone = 0;
  // At half speed 0.25 s takes 32 frames; the unscaled tween keeps its 16.
  tweens.SetTimeScale(0.5f);
  tweens.MoveX(scaled, 1.0f, 0.25f).OnComplete([&] { scaledDone = Frame(); });
  tweens.MoveX(unscaled, 1.0f, 0.25f).SetUpdate(UpdateTime::Unscaled).OnComplete([&] { unscaledDone = Frame(); });
  Frames(40);
  EXPECT_EQ(unscaledDone, 16);
  EXPECT_EQ(scaledDone, 32);
}

TEST_F(TweenTiming, RestartLoopsJumpBackAndCountEachLoop) {
  Transform& transform = Make().GetTransform();
  int steps = 0;
  int completions = 0;
  tweens.MoveX(transform, 1.0f, 0.25f)
      .SetLoops(2)
      .SetEase(Ease::Linear)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completions; });
  Frames(8);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(8);
  EXPECT_EQ(steps, 1);
  // The frame that ends a loop other than the last already shows the start of the next one.
  EXPECT_EQ(transform.Position().x, 0.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(8);
  // The final loop stays at the end instead of jumping back.
  EXPECT_EQ(transform.Position().x, 1.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, YoyoLoopsPlayBackToTheStart) {
  Transform& transform = Make().GetTransform();
  tweens.MoveX(transform, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
  Frames(16);
  EXPECT_EQ(transform.Position().x, 1.0f);
  Frames(4);
  // Backwards through the same eased path.
  EXPECT_NEAR(transform.Position().x, OutQuad(12.0f / 16.0f), 1e-5f);
  Frames(12);
  EXPECT_EQ(transform.Position().x, 0.0f);
  EXPECT_FALSE(tweens.IsTweening(transform));
}

TEST_F(TweenTiming, EndlessLoopsRunUntilKilled) {
  Transform& transform = Make().GetTransform();
  int steps = 0;
  const TweenHandle handle = tweens.MoveX(transform, 1.0f, 0.125f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Frames(64 * 3);
  EXPECT_TRUE(tweens.IsActive(handle));
  // 192 frames at 8 a loop make 24 loops.
  EXPECT_EQ(steps, 24);
  tweens.Kill(handle, true);
  // With no last loop to play to, completing means jumping to the end value.
  EXPECT_EQ(transform.Position().x, 1.0f);
  EXPECT_FALSE(tweens.IsActive(handle));
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
  Transform& transform = Make().GetTransform();
  transform.SetPosition({2.0f, 1.0f, 0.0f});
  tweens.Move(transform, {1.0f, 0.0f, -1.0f}, 0.1f).SetRelative();
  Frames(7);
  EXPECT_EQ(transform.Position(), Vec3(3.0f, 1.0f, -1.0f));
}

TEST_F(TweenTiming, SnappingWritesWholeUnits) {
  Transform& transform = Make().GetTransform();
  tweens.LocalMove(transform, {7.0f, 0.0f, 0.0f}, 0.5f).SetSnapping();
  for (int frame = 0; frame < 32; ++frame) {
    Frames(1);
    const float x = transform.LocalPosition().x;
    // Holds on each frame along the way, not just at the end.
    ASSERT_EQ(x, std::round(x));
  }
  EXPECT_EQ(transform.LocalPosition().x, 7.0f);
}

TEST_F(TweenTiming, AxisMoveLeavesTheOtherAxesToOthers) {
  Transform& transform = Make().GetTransform();
  // Sets x and z each frame ahead of the tween update. The y move may write its own axis only; one
  // that stored the whole start position would undo this walk.
  Subscription walker = engine.AddStageHandler(Stage::Navigation, [&] {
    transform.SetPosition({static_cast<float>(Frame()), transform.Position().y, 5.0f});
  });
  tweens.MoveY(transform, 2.0f, 0.25f);
  Frames(16);
  EXPECT_EQ(transform.Position(), Vec3(16.0f, 2.0f, 5.0f));
}

TEST_F(TweenTiming, WorldAndLocalMovesUnderAParent) {
  GameObject& parent = Make("parent");
  parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject& world = engine.CreateGameObject("world", parent);
  GameObject& local = engine.CreateGameObject("local", parent);
  tweens.Move(world.GetTransform(), {12.0f, 0.0f, 0.0f}, 0.25f);
  tweens.LocalMove(local.GetTransform(), {1.0f, 0.0f, 0.0f}, 0.25f);
  Frames(16);
  // World 12 under a parent at 10 is local 2, and local 1 is world 11.
  EXPECT_FLOAT_EQ(world.GetTransform().LocalPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(local.GetTransform().Position().x, 11.0f);
}

TEST_F(TweenTiming, FastRotationTakesTheShortWayRound) {
  Transform& transform = Make().GetTransform();
  transform.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
  const Quat start = transform.LocalRotation();
  tweens.LocalRotate(transform, {0.0f, 10.0f, 0.0f}, 0.5f);
  for (int frame = 0; frame < 32; ++frame) {
    Frames(1);
    // From 350 to 10 degrees is 20 by way of zero. Blending the raw angles would go back through
    // 180 and soon break this bound.
    ASSERT_LE(glm::degrees(glm::angle(glm::inverse(start) * transform.LocalRotation())), 20.0f + 1e-3f);
  }
  EXPECT_NEAR(transform.LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTiming, Beyond360RotationFollowsTheEulerAngles) {
  Transform& transform = Make().GetTransform();
  // 720 degrees is the same pose as the start, so a shortest turn would not move at all. This mode
  // blends the angles and makes two full turns.
  tweens.LocalRotate(transform, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // The angle between the current rotation and a given yaw, 0 when they match. It avoids reading
  // angles back, which are ambiguous past a full turn.
  auto turnedBy = [&](float yaw) {
    return glm::degrees(glm::angle(glm::inverse(EulerToRotation({0.0f, yaw, 0.0f})) * transform.LocalRotation()));
  };
  Frames(16);
  // Linear over 64 frames is 11.25 degrees a frame: 180 after 16, 270 after 24, and 360, the same
  // as 0, after 32.
  EXPECT_NEAR(turnedBy(180.0f), 0.0f, 1e-2f);
  Frames(8);
  EXPECT_NEAR(turnedBy(270.0f), 0.0f, 1e-2f);
  Frames(8);
  EXPECT_NEAR(turnedBy(0.0f), 0.0f, 1e-2f);
}

TEST_F(TweenTiming, RotationToZeroFromARandomTurnEndsAtIdentity) {
  Transform& transform = Make().GetTransform();
  // Normalized because only a unit quaternion is a pure rotation.
  transform.SetLocalRotation(glm::normalize(Quat(0.3f, -0.5f, 0.7f, 0.2f)));
  tweens.LocalRotate(transform, Vec3{0.0f}, 0.3f);
  Frames(20);
  EXPECT_NEAR(glm::angle(transform.LocalRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenTiming, ScaleAndUniformScale) {
  Transform& transform = Make().GetTransform();
  transform.SetLocalScale(Vec3{0.0f});
  tweens.Scale(transform, 1.0f, 0.1f);
  Frames(7);
  EXPECT_EQ(transform.LocalScale(), Vec3(1.0f));
  tweens.Scale(transform, {2.0f, 3.0f, 4.0f}, 0.1f);
  Frames(7);
  EXPECT_EQ(transform.LocalScale(), Vec3(2.0f, 3.0f, 4.0f));
}

// An Object that tweens can watch, with one value bound by reference and one reached through a
// getter and setter.
class Fader : public Object {
 public:
  [[nodiscard]] float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float field = 1.0f;

 private:
  float alpha_ = 1.0f;
};

TEST_F(TweenTiming, FloatTweensOfFieldsAccessorsAndPlainValues) {
  Fader fader;
  std::vector<float> seen;
  tweens.To(fader, fader.field, 0.0f, 0.25f);
  tweens.To(fader, &Fader::Alpha, &Fader::SetAlpha, 0.5f, 0.25f).SetEase(Ease::Linear);
  tweens.Float(2.0f, 10.0f, 0.25f, [&](float value) { seen.push_back(value); });
  Frames(8);
  // Halfway from 1 to 0.5, linear.
  EXPECT_FLOAT_EQ(fader.Alpha(), 0.75f);
  Frames(8);
  EXPECT_EQ(fader.field, 0.0f);
  EXPECT_EQ(fader.Alpha(), 0.5f);
  // One call per update and none for the start value, so the first entry is already a frame in.
  ASSERT_EQ(seen.size(), 16u);
  EXPECT_EQ(seen.back(), 10.0f);
  EXPECT_NEAR(seen.front(), 2.0f + 8.0f * OutQuad(1.0f / 16.0f), 1e-5f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTiming, VectorTweenThroughAccessors) {
  Fader owner;
  Vec3 anchored{1.0f, 1.0f, 0.0f};
  // The getter supplies the start and the setter takes each new value. Neither names an owner, so
  // the target is set by hand to make the tween findable.
  tweens.To([&] { return anchored; }, [&](Vec3 value) { anchored = value; }, Vec3{0.0f, 5.0f, 0.0f}, 0.25f)
      .SetTarget(owner);
  EXPECT_TRUE(tweens.IsTweening(owner));
  Frames(16);
  EXPECT_EQ(anchored, Vec3(0.0f, 5.0f, 0.0f));
  EXPECT_FALSE(tweens.IsTweening(owner));
}

TEST_F(TweenTiming, DelayedCallRunsOnTime) {
  std::int64_t ranIn = 0;
  tweens.DelayedCall(0.25f, [&] { ranIn = Frame(); });
  Frames(20);
  // 0.25 * 64 = 16.
  EXPECT_EQ(ranIn, 16);
}

// A counter's shake: to -5, then to +5 and back twice as a yoyo, then to rest,
// each step started from the completion of the one before.
TEST_F(TweenTiming, ChainedShakeComesToRest) {
  Transform& transform = Make().GetTransform();
  TweenHandle shake;
  std::vector<float> ends;
  // Euler angles can come back as 355 for -5, so values above 180 are shifted down by a full turn.
  auto angle = [&] {
    const float z = transform.LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  shake = tweens.LocalRotate(transform, {0.0f, 0.0f, -5.0f}, 0.2f).OnComplete([&] {
    ends.push_back(angle());
    // Two yoyo loops go to +5 and back, so this step ends where it began, at -5.
    tweens.LocalRotate(transform, {0.0f, 0.0f, 5.0f}, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
      ends.push_back(angle());
      tweens.LocalRotate(transform, {0.0f, 0.0f, 0.0f}, 0.2f).OnComplete([&] {
        ends.push_back(angle());
        // Clears the handle from the innermost completion, which shows that the whole chain has
        // run.
        shake = {};
      });
    });
  });
  // The steps take 13, 26 and 13 frames, 52 in all, since each starts with the update after the
  // one that completed the last.
  Frames(64);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_NEAR(ends[0], -5.0f, 1e-3f);
  EXPECT_NEAR(ends[1], -5.0f, 1e-3f);
  EXPECT_NEAR(ends[2], 0.0f, 1e-3f);
  EXPECT_FALSE(shake.IsSet());
}

}  // namespace
}  // namespace platform::tween_test
