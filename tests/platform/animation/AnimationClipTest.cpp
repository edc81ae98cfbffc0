/*
 * Checks animation clips and controllers loaded from JSON: the values they write to child objects,
 * the messages for malformed files, and fades between states. Fixtures write their files in the
 * constructor, before an Animator refers to them by path; the bad file tests write theirs at the
 * start of the test body. Running frames then advances the clip, at 64 frames to the second, and
 * the tests read the children's transforms, the state name or the log.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AnimatorFixture.h"

namespace platform::animation::testing {
namespace {

class AnimationClipTest : public AnimatorFixture {
 protected:
  // The tracks start and end at different times, so one clip covers interpolation, the time before
  // a first key and the time after a last one. The scale track mixes a single number with an array
  // of three.
  AnimationClipTest() {
    Write("clips/pose.json", R"({
      "length": 1,
      "loop": false,
      "tracks": [
        {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 4, 0]}]},
        {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Body", "property": "scale", "keys": [{"time": 0.25, "value": 1}, {"time": 0.75, "value": [3, 1, 1]}]},
        {"path": "Body/Arm", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}
      ]
    })");
    Write("animators/pose.json",
          R"({"defaultState": "Pose", "states": [{"name": "Pose", "clip": "clips/pose.json"}]})");
  }
};

// At 0.25 s the position is halfway to its key at 0.5, so (2, 4) gives (1, 2), and the rotation
// has done a quarter of 90 degrees, 22.5.
TEST_F(AnimationClipTest, WritesKeyframedValuesOfChildrenByPath) {
  Animator& animator = Animated("animators/pose.json");
  GameObject& body = Child(animator, "Body");
  GameObject& arm = Child(animator, "Body/Arm");
  engine_.RunFrames(16);  // 0.25 s
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(body.GetTransform().LocalScale().x, 1.0f, 1e-5f) << "before its first key a track holds that key";
  EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().y, 22.5f, 1e-3f);
  EXPECT_TRUE(arm.ActiveSelf());
  // The scale is now midway between its keys at 0.25 and 0.75, so x is 2. The active track does
  // not blend: it switches at the time of its key.
  engine_.RunFrames(16);  // 0.5 s
  EXPECT_NEAR(body.GetTransform().LocalScale().x, 2.0f, 1e-5f);
  EXPECT_FALSE(arm.ActiveSelf());
  // The clip does not loop, so its tracks hold their last keys instead of returning to the start.
  engine_.RunFrames(64);  // past the end of the one-shot clip
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(body.GetTransform().LocalScale().x, 3.0f, 1e-5f);
  EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimationClipTest, AMissingChildIsReportedAndTheOtherTracksPlay) {
  GameObject& object = engine_.CreateGameObject("Bare");
  // Body exists but has no Arm below it, so the rotation and active tracks find no target while
  // the two tracks on Body do.
  GameObject& body = engine_.CreateGameObject("Body", object);
  object.AddBehaviour<Animator>().SetControllerRef(AnimatorControllerRef("animators/pose.json"));
  engine_.RunFrames(16);
  // The count is still two after 16 frames, so a missing child is reported once for each track
  // that names it and not once a frame.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2) << "two tracks name Body/Arm";
  EXPECT_TRUE(log_.Mentions("Body/Arm"));
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(AnimationClipTest, FilesAreReadOnceAndShared) {
  Animator& first = Animated("animators/pose.json");
  Animator& second = Animated("animators/pose.json");
  EXPECT_EQ(first.Controller(), second.Controller());
  // Two failed loads would also compare equal, both being null, so the shared pointer must be
  // shown to be real.
  EXPECT_NE(first.Controller(), nullptr);
}

// One malformed input: the controller and clip texts to write, and a part of the message expected
// for them. The name becomes the test's suffix, so it must be unique and hold only characters
// GoogleTest accepts there.
struct BadFile {
  const char* name;
  const char* controller;
  const char* clip;
  const char* mentions;
};

class BadAnimatorFileTest : public AnimatorFixture, public ::testing::WithParamInterface<BadFile> {};

// Both files are written for every case, so a case that breaks one can pair it with a good other
// and be sure which fault is reported.
TEST_P(BadAnimatorFileTest, IsRefusedWithTheFileAndThePlaceInIt) {
  const BadFile& bad = GetParam();
  Write("animators/bad.json", bad.controller);
  Write("clips/clip.json", bad.clip);
  Animator& animator = Animated("animators/bad.json");
  EXPECT_EQ(animator.Controller(), nullptr);
  // No frame has run yet, so the error must come from attaching the controller. Stopping here on a
  // wrong count also keeps back() from being called on an empty log.
  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  const std::string message = log_.Entries().back().message;
  EXPECT_NE(message.find(bad.mentions), std::string::npos) << message;
  // An animator whose controller was refused must still get through frames, and it stays without a
  // state.
  engine_.RunFrames(2);
  EXPECT_EQ(animator.CurrentStateName(), "");
  // A second animator on the same path meets the same bad file. The count stays at one, so the
  // failure is remembered along with the path.
  Animated("animators/bad.json");
  EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "a bad file is reported once";
}

// The smallest clip that loads: a length is required, while tracks, events and the loop flag may
// be left out.
constexpr const char* kGoodClip = R"({"length": 1})";
// The clip path matches the one the test writes to, so cases that break the clip reach it through
// this valid controller.
constexpr const char* kOneState = R"({"defaultState": "A", "states": [{"name": "A", "clip": "clips/clip.json"}]})";

// The messages give the file and then the path to the faulty value, with list positions counted
// from 0. A broken clip is reported through the state that uses it, so its message holds both
// places. UnknownKey also lacks its states, yet the misspelt key is what gets reported.
// KeyPastTheEnd puts a key at time 2 in a clip of length 1. A transition with neither conditions
// nor an exit time is refused because nothing would hold it back.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAnimatorFileTest,
    ::testing::Values(
        BadFile{"NotJson", "{", kGoodClip, "animators/bad.json: expected well-formed JSON"},
        BadFile{"UnknownKey", R"({"defaultState": "A", "stats": []})", kGoodClip,
                "animators/bad.json: stats: unknown key"},
        BadFile{"NoStates", R"({"defaultState": "A", "states": []})", kGoodClip,
                "animators/bad.json: states: expected at least one state"},
        BadFile{"UnknownDefault", R"({"defaultState": "B", "states": [{"name": "A", "clip": "clips/clip.json"}]})",
                kGoodClip, "animators/bad.json: defaultState: expected the name of a state"},
        BadFile{"BadParameterType",
                R"({"parameters": [{"name": "X", "type": "int"}], "defaultState": "A",
                    "states": [{"name": "A", "clip": "clips/clip.json"}]})",
                kGoodClip, "animators/bad.json: parameters[0].type: expected \"float\", \"bool\" or \"trigger\""},
        BadFile{"UndeclaredConditionParameter",
                R"({"defaultState": "A", "states": [{"name": "A", "clip": "clips/clip.json"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "greater": 1}]}]})",
                kGoodClip, "animators/bad.json: transitions[0].conditions[0].parameter"},
        BadFile{"BoolComparedAsFloat",
                R"({"parameters": [{"name": "On", "type": "bool"}], "defaultState": "A",
                    "states": [{"name": "A", "clip": "clips/clip.json"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "On", "greater": 1}]}]})",
                kGoodClip, "animators/bad.json: transitions[0].conditions[0]: expected \"is\""},
        BadFile{"TransitionThatAlwaysFires",
                R"({"defaultState": "A", "states": [{"name": "A", "clip": "clips/clip.json"}],
                    "transitions": [{"from": "*", "to": "A", "restart": true}]})",
                kGoodClip, "animators/bad.json: transitions[0]: expected \"conditions\" or an \"exitTime\""},
        BadFile{"MissingClipFile", R"({"defaultState": "A", "states": [{"name": "A", "clip": "clips/none.json"}]})",
                kGoodClip, "animators/bad.json: states[0].clip: the clip could not be read: clips/none.json"},
        BadFile{"ClipWithoutLength", kOneState, R"({"loop": true})",
                "states[0].clip: the clip could not be read: clips/clip.json: length: expected a value"},
        BadFile{"KeysOutOfOrder", kOneState,
                R"({"length": 1, "tracks": [{"path": "Body", "property": "position",
                    "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [1, 0, 0]}]}]})",
                "clips/clip.json: tracks[0].keys[1].time: expected a time after the previous key's"},
        BadFile{
            "KeyPastTheEnd", kOneState,
            R"({"length": 1, "tracks": [{"path": "Body", "property": "scale", "keys": [{"time": 2, "value": 1}]}]})",
            "clips/clip.json: tracks[0].keys[0].time"},
        BadFile{"PositionOfTwoNumbers", kOneState,
                R"({"length": 1, "tracks": [{"path": "Body", "property": "position",
                    "keys": [{"time": 0, "value": [1, 2]}]}]})",
                "clips/clip.json: tracks[0].keys[0].value: expected an array of 3 numbers"},
        BadFile{"EventWithoutText", kOneState, R"({"length": 1, "events": [{"time": 0.5}]})",
                "clips/clip.json: events[0].event: expected a value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::animation::testing

namespace platform::animation::testing {
namespace {

class AnimationFadeTest : public AnimatorFixture {
 protected:
  // Each track has a single key, so both clips hold still and any change seen on Body comes from
  // the fade. Only the right clip has a track for the Arm. No transition leads out of Right, so
  // the animator stays there.
  AnimationFadeTest() {
    Write("clips/left.json", R"({"length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    Write("clips/right.json", R"({"length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [8, 0, 0]}]},
      {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 80, 0]}]},
      {"path": "Body/Arm", "property": "scale", "keys": [{"time": 0, "value": 2}]}]})");
    Write("animators/fade.json", R"({
      "parameters": [{"name": "IsCrafting", "type": "bool"}],
      "defaultState": "Left",
      "states": [{"name": "Left", "clip": "clips/left.json"}, {"name": "Right", "clip": "clips/right.json"}],
      "transitions": [{"from": "Left", "to": "Right", "duration": 0.25,
                       "conditions": [{"parameter": "IsCrafting", "is": true}]}]
    })");
  }
};

// The fade lasts 0.25 * 64 = 16 frames. After 8 of them Body is halfway from 0 to 8 in position,
// at 4, and from 0 to 80 degrees in rotation, at 40.
TEST_F(AnimationFadeTest, OverItsDurationATransitionFadesTheValuesTheStatesShare) {
  Animator& animator = Animated("animators/fade.json");
  const Transform& body = Child(animator, "Body").GetTransform();
  const Transform& arm = Child(animator, "Body/Arm").GetTransform();
  // A step in the default state comes first, so that there is a running state to fade from when
  // the parameter changes.
  engine_.Step();
  animator.SetBool(ParameterHash("IsCrafting"), true);
  engine_.RunFrames(8);  // half of the 0.25 s fade
  // The new state counts as current from the start of the fade, not from its end.
  EXPECT_EQ(animator.CurrentStateName(), "Right");
  EXPECT_NEAR(body.LocalPosition().x, 4.0f, 1e-4f);
  EXPECT_NEAR(body.LocalEulerAngles().y, 40.0f, 1e-2f);
  EXPECT_NEAR(arm.LocalScale().x, 2.0f, 1e-5f) << "a value only the new state has is set at once";
  engine_.RunFrames(8);
  EXPECT_NEAR(body.LocalPosition().x, 8.0f, 1e-4f);
  // Frames beyond the fade must leave the value where it is, so the blend may not run past its
  // full weight.
  engine_.RunFrames(4);
  EXPECT_NEAR(body.LocalPosition().x, 8.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::animation::testing
