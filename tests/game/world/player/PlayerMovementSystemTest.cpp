/*
 * Runs PlayerMovementSystem frame by frame against a fake agent and a fake animator. A test sets
 * the joystick vector on input_, advances time with Frames, and then looks at the moves the agent
 * received, the player's transform, the IsMoving component and the animator's speed parameter.
 * Both a camera and a player entity are needed before anything walks, as the joystick is read
 * relative to the camera's heading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/IsMoving.h"
#include "game/world/components/LockControl.h"
#include "game/world/components/SpeedRef.h"
#include "game/world/player/PlayerMovementSystem.h"
#include "platform/core/Transform.h"

namespace game::world_test {
namespace {

// The time one frame advances: 64 frames make a second, and as a power of two the step adds up
// without rounding error.
constexpr float kFrame = 1.0f / 64.0f;

class PlayerMovementSystemTest : public PlayerFixture {
 protected:
  void SetUp() override { AddList<PlayerMovementSystem>(ListStage::Frame); }

  // Moving is expressed by the component being present, not by a value in it.
  [[nodiscard]] bool Moving() { return World().GetPool<IsMoving>().Has(player_); }
  void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
  }
};

TEST_F(PlayerMovementSystemTest, HalfADeflectionWalksAtHalfSpeedAndTheAnimatorSaysSo) {
  MakeCamera();
  MakePlayer();
  input_->SetInput({0.0f, 0.5f});
  Frames(1);
  ASSERT_EQ(agent_->moves.size(), 1u);
  // Half a deflection at speed 4 for one frame: 0.5 * 4 / 64 = 0.03125 along z.
  ExpectNear(agent_->moves[0], {0.0f, 0.0f, 0.5f * 4.0f * kFrame}, 1e-6f, "the first frame's move");
  EXPECT_TRUE(Moving());
  EXPECT_LT(MoveSpeedParameter(), 0.1f) << "blends in, no jump from the spawn position";

  // With the frame above this makes 128 frames, or two seconds, and so a distance of 4.
  Frames(127);
  ExpectNear(PlayerTransform().Position(), {0.0f, 0.0f, 0.5f * 4.0f * 2.0f}, 1e-3f, "two seconds at half speed");
  EXPECT_NEAR(MoveSpeedParameter(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(animator_->GetFloat(AnimatorHashStrings::SideOffset), 0.0f);
}

TEST_F(PlayerMovementSystemTest, WalkingIntoAWallReadsAsStanding) {
  MakeCamera();
  MakePlayer();
  // At full speed the wall is reached after 0.5 / 4 seconds, or 8 frames. The other 120 let the
  // animator's speed blend back to zero, since it follows the distance really covered and not the
  // joystick.
  agent_->wallX = 0.5f;
  input_->SetInput({1.0f, 0.0f});
  Frames(128);
  EXPECT_FLOAT_EQ(PlayerTransform().Position().x, 0.5f);
  EXPECT_TRUE(Moving()) << "pushing the joystick still counts as moving";
  EXPECT_LT(MoveSpeedParameter(), 0.01f);
}

TEST_F(PlayerMovementSystemTest, TheCameraHeadingTurnsTheJoystick) {
  // The camera is also pitched down, so a walk that stays level and keeps full speed shows that
  // only its heading is used.
  MakeCamera(90.0f);
  MakePlayer();
  input_->SetInput({0.0f, 1.0f});
  Frames(64);
  const platform::Vec3 position = PlayerTransform().Position();
  EXPECT_NEAR(position.x, 4.0f, 1e-3f) << "up walks along +x, the camera's own forward on the ground";
  EXPECT_NEAR(position.z, 0.0f, 1e-3f);
  ExpectNear(PlayerTransform().Forward(), {1.0f, 0.0f, 0.0f}, 1e-3f, "turned to face the way");
}

TEST_F(PlayerMovementSystemTest, TurningTakesTheShortWayRound) {
  MakeCamera();
  MakePlayer();
  PlayerTransform().SetEulerAngles({0.0f, 170.0f, 0.0f});
  // From 170 to 190 degrees is 20 by the short way and 340 by the long one.
  input_->SetInput({-std::sin(0.1745329f), -std::cos(0.1745329f)});  // towards a heading of 190 degrees
  Frames(1);
  const platform::Vec3 forward = PlayerTransform().Forward();
  // atan2 yields -180 to 180, so a heading just past 180 reads as just above -180. Taking the
  // absolute value accepts both sides, while a turn back towards 0 falls below 170.
  const float heading = std::atan2(forward.x, forward.z) * 57.29578f;
  EXPECT_GT(std::abs(heading), 170.0f) << "turned on through 180, not back through 0";
}

TEST_F(PlayerMovementSystemTest, ReleasingStopsAndKeepsTheFacing) {
  MakeCamera();
  MakePlayer();
  input_->SetInput({1.0f, 0.0f});
  Frames(30);
  const platform::Vec3 facing = PlayerTransform().Forward();
  const platform::Vec3 stopped = PlayerTransform().Position();
  input_->SetInput({0.0f, 0.0f});
  Frames(1);
  EXPECT_FALSE(Moving()) << "gone in the same frame";
  ExpectNear(PlayerTransform().Forward(), facing, 1e-6f, "facing kept");
  ExpectNear(PlayerTransform().Position(), stopped, 1e-6f, "no further step");
  // IsMoving goes at once, but the animator's speed is blended and needs time to fade.
  Frames(64);
  EXPECT_LT(MoveSpeedParameter(), 0.01f);
}

TEST_F(PlayerMovementSystemTest, NothingMovesALockedPlayerOrOneWithoutACamera) {
  MakePlayer();
  input_->SetInput({0.0f, 1.0f});
  Frames(10);
  EXPECT_TRUE(agent_->moves.empty()) << "no camera entity";
  EXPECT_FALSE(Moving());

  MakeCamera();
  World().GetPool<LockControl>().Add(player_);
  // The joystick asks for heading 0, so any turning would show against these 45 degrees.
  PlayerTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  Frames(10);
  EXPECT_TRUE(agent_->moves.empty()) << "locked";
  EXPECT_NEAR(PlayerTransform().EulerAngles().y, 45.0f, 1e-3f) << "not turned";
  // Holds for both halves of the test: no parameter was written without a camera either.
  EXPECT_TRUE(animator_->floats.empty()) << "animator untouched";
}

TEST_F(PlayerMovementSystemTest, AnUnplacedPlayerWaits) {
  MakeCamera();
  // The last argument leaves out IsLoaded; speed and camera are as in the walking tests.
  MakePlayer({}, 4.0f, false);
  input_->SetInput({0.0f, 1.0f});
  Frames(5);
  EXPECT_TRUE(agent_->moves.empty());
}

TEST_F(PlayerMovementSystemTest, AnAgentSwitchedOffDropsTheSpeed) {
  MakeCamera();
  MakePlayer();
  input_->SetInput({0.0f, 1.0f});
  Frames(64);
  ASSERT_GT(MoveSpeedParameter(), 0.9f);
  agent_->SetAgentEnabled(false);
  const std::size_t moves = agent_->moves.size();
  Frames(1);
  EXPECT_EQ(agent_->moves.size(), moves);
  // One frame is enough: the speed is dropped at once here, not blended out as it is on release.
  EXPECT_FLOAT_EQ(MoveSpeedParameter(), 0.0f);
  EXPECT_TRUE(Moving()) << "the joystick still points";
}

TEST_F(PlayerMovementSystemTest, ASpeedOfZeroLeavesTheAnimatorAtRestInsteadOfBroken) {
  MakeCamera();
  MakePlayer({}, 0.0f);
  input_->SetInput({0.0f, 1.0f});
  Frames(10);
  // Relating a speed of zero to a top speed of zero would give NaN, and a NaN kept in a blend does
  // not go away again. That is why the test goes on with a normal speed afterwards.
  EXPECT_FALSE(std::isnan(MoveSpeedParameter()));
  EXPECT_FLOAT_EQ(MoveSpeedParameter(), 0.0f);
  // Speed given later: it blends in normally.
  World().GetPool<SpeedRef>().Get(player_).moveSpeed = 4.0f;
  Frames(128);
  EXPECT_NEAR(MoveSpeedParameter(), 1.0f, 0.01f);
}

TEST_F(PlayerMovementSystemTest, TheFirstStepFarFromTheOriginDoesNotSpike) {
  MakeCamera();
  // Measured from the origin, the first frame would count a jump of about 36.6 units instead of a
  // step of 0.0625. The upper limit rules that out, and the lower one shows that blending has
  // begun.
  MakePlayer({30.0f, 6.0f, -20.0f});
  input_->SetInput({0.0f, 1.0f});
  Frames(1);
  EXPECT_LT(MoveSpeedParameter(), 0.1f);
  EXPECT_GT(MoveSpeedParameter(), 0.0f);
}

}  // namespace
}  // namespace game::world_test
