/*
 * Checks in which frame an animator sends the events of a clip, and who hears them. Each test
 * writes a clip and a one-state controller, builds the object with Animated, runs whole frames and
 * compares the frame numbers its EventRecorder noted. The files are written before Animated is
 * called, since that is where the controller is set. An expected frame is the played time times
 * 64, rounded up, with frame 1 as the earliest.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AnimatorFixture.h"

namespace platform::animation::testing {
namespace {

struct EventCase {
  const char* name;
  double length;
  bool loop;
  double eventTime;
  int frames;
  // Counted from 1, with one entry for each time Ping is heard, so a missing or doubled event
  // fails the comparison as well as a late one.
  std::vector<std::int64_t> expectedFrames;
};

class AnimationEventTest : public AnimatorFixture, public ::testing::WithParamInterface<EventCase> {};

// At 64 frames a second, frame n has played n/64 s of a clip started in frame 1.
TEST_P(AnimationEventTest, FiresInTheFrameThatPassesItsTime) {
  const EventCase& event = GetParam();
  Write("clips/clip.json", R"({"length": )" + std::to_string(event.length) + R"(, "loop": )" +
                               (event.loop ? "true" : "false") + R"(, "events": [{"time": )" +
                               std::to_string(event.eventTime) + R"(, "event": "Ping"}]})");
  Write("animators/one.json", R"({"defaultState": "Play", "states": [{"name": "Play", "clip": "clips/clip.json"}]})");
  Animated("animators/one.json");
  engine_.RunFrames(event.frames);
  EXPECT_EQ(recorder_->FramesOf("Ping"), event.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Times, AnimationEventTest,
                         ::testing::Values(
                             // 0.3 s lies between frame 19 (0.297 s) and frame 20 (0.3125 s).
                             EventCase{"BetweenFrames", 1.0, false, 0.3, 64, {20}},
                             EventCase{"OnAFrame", 1.0, false, 0.25, 64, {16}},
                             EventCase{"AtTheStart", 1.0, false, 0.0, 64, {1}},
                             EventCase{"AtTheEndOfAOneShotClipOnce", 0.5, false, 0.5, 96, {32}},
                             EventCase{"AtTheEndOfALoopOncePerLoop", 0.5, true, 0.5, 100, {32, 64, 96}},
                             EventCase{"InsideALoopOncePerLoop", 0.5, true, 0.3, 70, {20, 52}},
                             EventCase{"AtTheStartOfALoopAtEachStart", 0.5, true, 0.0, 70, {1, 32, 64}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationEventTest, ReachEveryReceiverOfTheObjectInClipOrder) {
  struct Second final : Behaviour, IAnimationEventReceiver {
    // Kept in order of arrival, because both events fall in frame 7 (0.1 s is 6.4 frames) and
    // frame numbers could not tell which came first.
    std::vector<std::string> heard;
    void SendEvent(std::string_view value) override { heard.emplace_back(value); }
  };
  Write("clips/two.json", R"({"length": 1, "events": [{"time": 0.1, "event": "CraftHitEvent"},
                                                      {"time": 0.1, "event": "RiseEndEvent"}]})");
  Write("animators/two.json", R"({"defaultState": "Play", "states": [{"name": "Play", "clip": "clips/two.json"}]})");
  Animator& animator = Animated("animators/two.json");
  auto& second = animator.GetGameObject().AddBehaviour<Second>();
  engine_.RunFrames(10);
  EXPECT_EQ(recorder_->FramesOf("CraftHitEvent"), std::vector<std::int64_t>{7});
  EXPECT_EQ(recorder_->FramesOf("RiseEndEvent"), std::vector<std::int64_t>{7});
  EXPECT_EQ(second.heard, (std::vector<std::string>{"CraftHitEvent", "RiseEndEvent"}));
}

TEST_F(AnimationEventTest, AFrozenAnimatorSendsNothing) {
  Write("clips/clip.json", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "event": "Ping"}]})");
  Write("animators/one.json", R"({"defaultState": "Play", "states": [{"name": "Play", "clip": "clips/clip.json"}]})");
  Animator& animator = Animated("animators/one.json");
  // 20 frames are 0.3125 s, short of the event at 0.5 s. The 12 after the freeze bring the played
  // total to 32 frames, reached in engine frame 20 + 64 + 12 = 96.
  engine_.RunFrames(20);
  animator.SetAnimatorEnabled(false);
  engine_.RunFrames(64);
  EXPECT_TRUE(recorder_->heard.empty());
  animator.SetAnimatorEnabled(true);
  engine_.RunFrames(12);
  EXPECT_EQ(recorder_->FramesOf("Ping"), std::vector<std::int64_t>{96}) << "the clip goes on from where it froze";
}

}  // namespace
}  // namespace platform::animation::testing
