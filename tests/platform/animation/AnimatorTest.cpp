/*
 * Exercises the animator's state machine: parameters, conditions, triggers, exit times, speed
 * scaling and freezing. Most tests share one controller, written to disk by the AnimatorTest
 * constructor, then set parameters by hash, step the engine and look at the current state and its
 * time. A parameter set between frames takes effect in the next step, and the state entered there
 * already plays that frame, so its time reads 1/64 s after the step that entered it.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AnimatorFixture.h"

namespace platform::animation::testing {
namespace {

const int kMoveSpeed = ParameterHash("MoveSpeed");
const int kIsCrafting = ParameterHash("IsCrafting");
const int kHit = ParameterHash("Hit_t");

// One second long and without events or tracks, so that only transitions and the state clock
// matter in the tests that use it.
constexpr std::string_view kStill = R"({"length": 1, "loop": true})";

// Idle <-> Walk on MoveSpeed, any state -> Swing while IsCrafting, any state -> Hit on Hit_t
// (restarting it), Hit back to Idle at its end.
constexpr std::string_view kController = R"({
  "version": 1,
  "parameters": [
    {"name": "MoveSpeed", "type": "float", "default": 0.25},
    {"name": "IsCrafting", "type": "bool"},
    {"name": "Hit_t", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "clips/still.json"},
    {"name": "Walk", "clip": "clips/still.json", "speedParameter": "MoveSpeed"},
    {"name": "Swing", "clip": "clips/still.json"},
    {"name": "Hit", "clip": "clips/hit.json"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "greater": 0.5}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveSpeed", "less": 0.5}]},
    {"from": "*", "to": "Swing", "conditions": [{"parameter": "IsCrafting", "is": true}]},
    {"from": "Swing", "to": "Idle", "conditions": [{"parameter": "IsCrafting", "is": false}]},
    {"from": "*", "to": "Hit", "conditions": [{"parameter": "Hit_t"}], "restart": true},
    {"from": "Hit", "to": "Idle", "exitTime": 1}
  ]
})";

// The files are in place before a test body runs, so a test can call Animated right away and
// writes a file itself only when it needs another controller.
class AnimatorTest : public AnimatorFixture {
 protected:
  AnimatorTest() {
    Write("clips/still.json", kStill);
    Write("clips/hit.json", R"({"length": 0.25})");
    Write("animators/test.json", kController);
  }
};

TEST(ParameterHashTest, IsTheSignedCrc32OfTheName) {
  // The 32-bit checksum is read as a signed int, so a name whose top bit is set gives a negative
  // number: Hit_t is 3510396974 unsigned, which less 2^32 is -784570322.
  EXPECT_EQ(ParameterHash("MoveSpeed"), 526065662);
  EXPECT_EQ(ParameterHash("Hit_t"), -784570322);
  EXPECT_EQ(ParameterHash("Rise_t"), 964423524);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
  Animator& animator = Animated("animators/test.json");
  // Read before any frame has run: the defaults are there as soon as Animated returns. 0.25
  // differs from the 0 that an undeclared float reads as, so this can't pass by accident.
  EXPECT_FLOAT_EQ(animator.GetFloat(kMoveSpeed), 0.25f);
  EXPECT_FALSE(animator.GetBool(kIsCrafting));
  animator.SetFloat(kMoveSpeed, 0.75f);
  animator.SetBool(kIsCrafting, true);
  EXPECT_FLOAT_EQ(animator.GetFloat(kMoveSpeed), 0.75f);
  EXPECT_TRUE(animator.GetBool(kIsCrafting));
  animator.SetTrigger(kHit);
  EXPECT_TRUE(animator.IsTriggerSet(kHit));
  animator.ResetTrigger(kHit);
  EXPECT_FALSE(animator.IsTriggerSet(kHit));
}

TEST_F(AnimatorTest, AnUndeclaredOrMistypedParameterIsIgnoredWithOneWarning) {
  Animator& animator = Animated("animators/test.json");
  animator.SetFloat(ParameterHash("SideOffset"), 1.0f);
  animator.SetFloat(ParameterHash("SideOffset"), 2.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat(ParameterHash("SideOffset")), 0.0f);
  animator.SetBool(kMoveSpeed, true);
  EXPECT_FLOAT_EQ(animator.GetFloat(kMoveSpeed), 0.25f);
  // One warning for SideOffset, however often it is set or read, and one for setting the float
  // MoveSpeed as a bool. The refused bool leaves the float at its default.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsFloatTransitions) {
  Animator& animator = Animated("animators/test.json");
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetFloat(kMoveSpeed, 0.6f);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  // 0.5 is exact in a float, so this lands right on the threshold. Both conditions are strict, and
  // at the threshold the animator stays in whichever state it is in.
  animator.SetFloat(kMoveSpeed, 0.5f);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Walk") << "0.5 is neither greater nor less than 0.5";
  animator.SetFloat(kMoveSpeed, 0.1f);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ABoolHoldsAnAnyStateTransitionWithoutRestartingItsState) {
  Animator& animator = Animated("animators/test.json");
  animator.SetBool(kIsCrafting, true);
  // The condition from any state to Swing holds in all ten frames, but that transition has no
  // "restart", so Swing isn't entered again from itself. A restart in each frame would leave the
  // time at 1/64.
  engine_.RunFrames(10);
  EXPECT_EQ(animator.CurrentStateName(), "Swing");
  EXPECT_DOUBLE_EQ(animator.StateTime(), 10.0 / 64.0) << "entered in the first frame and never restarted";
  animator.SetBool(kIsCrafting, false);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  Animator& animator = Animated("animators/test.json");
  engine_.Step();
  animator.SetTrigger(kHit);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  EXPECT_FALSE(animator.IsTriggerSet(kHit));
  // Hit is entered in the step above with 1/64 s played, and five more frames make 6/64, still
  // short of its 0.25 s end. Had the trigger stayed set, the restarting transition would have put
  // the clock back.
  engine_.RunFrames(5);
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  EXPECT_DOUBLE_EQ(animator.StateTime(), 6.0 / 64.0) << "no second hit without a second trigger";
  animator.SetTrigger(kHit);
  engine_.Step();
  EXPECT_DOUBLE_EQ(animator.StateTime(), 1.0 / 64.0) << "a new trigger restarts the hit";
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSet) {
  // Here the trigger shares its transition with a bool, so it can be set while the transition is
  // still blocked.
  Write("animators/gated.json", R"({
    "parameters": [{"name": "Hit_t", "type": "trigger"}, {"name": "IsCrafting", "type": "bool"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "clips/still.json"}, {"name": "Hit", "clip": "clips/hit.json"}],
    "transitions": [{"from": "Idle", "to": "Hit",
                     "conditions": [{"parameter": "Hit_t"}, {"parameter": "IsCrafting", "is": true}]}]
  })");
  Animator& animator = Animated("animators/gated.json");
  animator.SetTrigger(kHit);
  // A trigger is used up by a transition that fires, not by one that merely looks at it. It
  // outlasts these three frames and fires once the bool joins it.
  engine_.RunFrames(3);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet(kHit));
  animator.SetBool(kIsCrafting, true);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  EXPECT_FALSE(animator.IsTriggerSet(kHit));
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForTheEndOfTheClip) {
  Animator& animator = Animated("animators/test.json");
  engine_.Step();
  animator.SetTrigger(kHit);
  engine_.RunFrames(16);  // the 0.25 s hit has played to its end
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  // The exit is judged by the time already played when the frame begins. The 16th frame brings the
  // clip to 16/64 = 0.25 s, its end, and the frame after it leaves the state.
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ASpeedParameterScalesTheClip) {
  Animator& animator = Animated("animators/test.json");
  animator.SetFloat(kMoveSpeed, 0.75f);
  // Walk takes its speed from MoveSpeed, so each frame adds 0.75/64 s and six add 4.5/64 s. The
  // entering frame is scaled as well.
  engine_.RunFrames(6);  // into Walk in the first frame
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  EXPECT_DOUBLE_EQ(animator.StateTime(), 6.0 * 0.75 / 64.0);
}

TEST_F(AnimatorTest, ADisabledAnimatorIsFrozen) {
  Animator& animator = Animated("animators/test.json");
  engine_.RunFrames(4);
  animator.SetAnimatorEnabled(false);
  EXPECT_FALSE(animator.IsAnimatorEnabled());
  // Setting a parameter works while frozen, but transitions aren't tested until the animator runs
  // again, so the state stays Idle with its 4/64 s.
  animator.SetFloat(kMoveSpeed, 0.9f);
  engine_.RunFrames(10);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_DOUBLE_EQ(animator.StateTime(), 4.0 / 64.0);
  animator.SetAnimatorEnabled(true);
  engine_.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Walk") << "what was set while frozen counts once it runs";
}

TEST_F(AnimatorTest, AnInactiveObjectFreezesItsAnimator) {
  Animator& animator = Animated("animators/test.json");
  engine_.RunFrames(4);
  animator.GetGameObject().SetActive(false);
  // The animator's own switch is separate from the object's active flag: deactivating the object
  // leaves the switch on, and only the combined query turns false.
  EXPECT_TRUE(animator.IsAnimatorEnabled());
  EXPECT_FALSE(animator.IsAnimatorActiveAndEnabled());
  engine_.RunFrames(10);
  EXPECT_DOUBLE_EQ(animator.StateTime(), 4.0 / 64.0);
}

TEST_F(AnimatorTest, WithoutAControllerItDoesNothing) {
  Animator& animator = Animated("");
  // With no controller there are no declared parameters to check the hash against, so this is
  // ignored silently, unlike an undeclared parameter of a loaded controller.
  animator.SetFloat(kMoveSpeed, 1.0f);
  engine_.RunFrames(3);
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace platform::animation::testing
