/*
 * Checks the punch and jump shapes twice over: first as plain factor functions of normalized time,
 * then through tweens that drive a Transform frame by frame. The factor tests pin peaks, zero
 * crossings and decay at chosen times. The fixture tests run an engine in steps of 1/64 s, sample
 * the transform after each step, and compare the extremes and the final pose. Final positions and
 * scales are compared exactly, because a punch must leave no drift behind and a jump must land on
 * its end.
 */
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenShapes.h"

namespace platform::tween_test {
namespace {

TEST(PunchFactor, SwingsOutBackAndSettles) {
  // 10 swings a second over 0.5 s: five swings, ten half-swings.
  EXPECT_EQ(PunchFactor(0.0f, 0.5f, 10, 1.0f), 0.0f);
  EXPECT_EQ(PunchFactor(1.0f, 0.5f, 10, 1.0f), 0.0f);
  // Ten half-swings make each one 0.1 wide, so its peak lies at 0.05, 0.15 and so on. The peaks
  // shrink by a tenth each time and alternate in sign: 1.0, -0.9, down to -0.1 at 0.95.
  EXPECT_FLOAT_EQ(PunchFactor(0.05f, 0.5f, 10, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(PunchFactor(0.15f, 0.5f, 10, 1.0f), -0.9f);
  EXPECT_NEAR(PunchFactor(0.1f, 0.5f, 10, 1.0f), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(PunchFactor(0.95f, 0.5f, 10, 1.0f), -0.1f);
  // Without elasticity it never swings back past the start.
  for (int i = 0; i <= 100; ++i) ASSERT_GE(PunchFactor(i / 100.0f, 0.5f, 10, 0.0f), 0.0f);
  // A short punch still swings once out and once back.
  EXPECT_FLOAT_EQ(PunchFactor(0.25f, 0.1f, 10, 1.0f), 1.0f);
  // 0.1 s at 10 a second is one swing, so two half-swings. The second peaks at 0.75 with 1 - 1/2 =
  // 0.5 of the strength, on the far side.
  EXPECT_FLOAT_EQ(PunchFactor(0.75f, 0.1f, 10, 1.0f), -0.5f);
}

TEST(JumpFactor, HopsTouchDownBetweenJumps) {
  EXPECT_EQ(JumpFactor(0.0f, 1), 0.0f);
  EXPECT_EQ(JumpFactor(1.0f, 1), 0.0f);
  EXPECT_FLOAT_EQ(JumpFactor(0.5f, 1), 1.0f);
  // A hop is a parabola: 4 * 0.25 * 0.75 = 0.75.
  EXPECT_FLOAT_EQ(JumpFactor(0.25f, 1), 0.75f);
  EXPECT_NEAR(JumpFactor(1.0f / 3.0f, 3), 0.0f, 1e-5f);
  // With three jumps 0.5 is one and a half hops in, the top of the middle one.
  EXPECT_FLOAT_EQ(JumpFactor(0.5f, 3), 1.0f);
  EXPECT_FLOAT_EQ(JumpFactor(0.5f, 0), 1.0f);  // fewer than one jump counts as one
}

using TweenPunchJump = TweenTest;

TEST_F(TweenPunchJump, PunchScaleReturnsExactlyToTheStart) {
  Transform& label = Make().GetTransform();
  float highest = 0.0f;
  float lowest = 2.0f;
  const TweenHandle punch = tweens.PunchScale(label, Vec3{0.2f}, 0.1f, 10, 1.0f);
  // 0.1 s is 6.4 frames, so the seventh frame is the one that ends the punch.
  for (int frame = 0; frame < 7; ++frame) {
    Frames(1);
    highest = std::max(highest, label.LocalScale().x);
    lowest = std::min(lowest, label.LocalScale().x);
  }
  EXPECT_FALSE(tweens.IsActive(punch));
  EXPECT_EQ(label.LocalScale(), Vec3(1.0f));
  // Frames sample the swing at fixed times and can miss the peak of 1.2, so the lower bound is
  // looser than the upper one.
  EXPECT_GT(highest, 1.15f);
  EXPECT_LE(highest, 1.2f + 1e-6f);
  EXPECT_LT(lowest, 1.0f);
}

TEST_F(TweenPunchJump, PunchPositionAndRotationSettleWhereTheyStarted) {
  Transform& transform = Make().GetTransform();
  transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
  transform.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  const Quat startRotation = transform.LocalRotation();
  tweens.PunchPosition(transform, {0.0f, 1.0f, 0.0f}, 0.5f);
  tweens.PunchRotation(transform, {0.0f, 0.0f, 15.0f}, 0.5f, 8, 0.5f);
  bool moved = false;
  bool turned = false;
  for (int frame = 0; frame < 32; ++frame) {
    Frames(1);
    moved = moved || transform.LocalPosition().y > 2.5f;
    // The inverse of the start times the current rotation is the turn made since the start,
    // whatever yaw it began with.
    turned = turned || glm::degrees(glm::angle(glm::inverse(startRotation) * transform.LocalRotation())) > 10.0f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(turned);
  EXPECT_EQ(transform.LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(glm::angle(glm::inverse(startRotation) * transform.LocalRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenPunchJump, JumpLandsExactlyOnTheEndAfterRisingByItsPower) {
  Transform& item = Make().GetTransform();
  item.SetPosition({0.0f, 1.0f, 0.0f});
  std::int64_t landedIn = 0;
  tweens.Jump(item, {4.0f, 1.0f, -2.0f}, 2.0f, 1, 0.5f).OnComplete([&] { landedIn = Frame(); });
  float highest = 0.0f;
  for (int frame = 0; frame < 32; ++frame) {
    Frames(1);
    highest = std::max(highest, item.Position().y);
  }
  EXPECT_EQ(item.Position(), Vec3(4.0f, 1.0f, -2.0f));
  EXPECT_EQ(landedIn, 32);
  // The start height of 1 plus the power of 2 gives a top of 3.
  EXPECT_GT(highest, 2.9f);
  EXPECT_LE(highest, 3.0f + 1e-5f);
}

TEST_F(TweenPunchJump, LocalJumpHopsTheGivenNumberOfTimes) {
  GameObject& pile = Make("pile");
  pile.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  GameObject& coin = engine.CreateGameObject("coin", pile);
  Transform& transform = coin.GetTransform();
  tweens.LocalJump(transform, {0.0f, 0.0f, 3.0f}, 1.0f, 3, 1.0f).SetEase(Ease::Linear);
  int touchdowns = 0;
  float previous = 0.0f;
  bool falling = false;
  for (int frame = 0; frame < 64; ++frame) {
    Frames(1);
    const float height = transform.LocalPosition().y;
    // A touchdown is counted at the first rise after a fall, since a landing at 64/3 = 21.3 frames
    // falls between two samples. The third landing ends the tween with no rise after it, so three
    // hops count two.
    if (falling && height > previous) ++touchdowns;
    falling = height < previous;
    previous = height;
  }
  EXPECT_EQ(touchdowns, 2);
  EXPECT_EQ(transform.LocalPosition(), Vec3(0.0f, 0.0f, 3.0f));
  // The end is local to the pile at height 10, so a local height of 0 is a world height of 10.
  EXPECT_EQ(transform.Position().y, 10.0f);
}

}  // namespace
}  // namespace platform::tween_test
