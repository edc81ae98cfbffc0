/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them as a
 * unit. Each test builds a sequence, runs whole frames of 1/64 s, and reads the transform, a log
 * string or a frame number. The builder calls must come before the sequence first updates, and a
 * tween handed to it is then driven and ended by the sequence. Later tests cover killing, looping
 * in both directions, destroyed targets and a callback that ends its own sequence. Much of what
 * they check is order: which callback runs first, and which of two tweens on the same value writes
 * last.
 */
#include <string>

#include "TweenFixture.h"
#include "platform/core/Transform.h"

namespace platform::tween_test {
namespace {

using TweenSequence = TweenTest;

TEST_F(TweenSequence, AppendPlaysOneAfterAnotherAndJoinAlongside) {
  Transform& transform = Make().GetTransform();
  std::int64_t completedIn = 0;
  const Sequence sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1.0f, 0.25f))
                                .Join(tweens.Scale(transform, 2.0f, 0.25f))
                                .Append(tweens.MoveY(transform, 1.0f, 0.25f))
                                .OnComplete([&] { completedIn = Frame(); });
  // The joined scale shares the start of the first move and adds no length: 0.25 + 0.25 = 0.5.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  Frames(8);
  // Eight frames are 0.125 s, half of the first tween, so the eased progress is 0.75.
  EXPECT_NEAR(transform.Position().x, OutQuad(0.5f), 1e-5f);
  EXPECT_NEAR(transform.LocalScale().x, 1.0f + OutQuad(0.5f), 1e-5f);
  EXPECT_EQ(transform.Position().y, 0.0f);
  Frames(8);
  EXPECT_EQ(transform.Position().x, 1.0f);
  EXPECT_EQ(transform.LocalScale(), Vec3(2.0f));
  // At frame 16 the second move is only at its start, so y has not left 0.
  EXPECT_EQ(transform.Position().y, 0.0f);
  Frames(8);
  EXPECT_NEAR(transform.Position().y, OutQuad(0.5f), 1e-5f);
  Frames(8);
  EXPECT_EQ(transform.Position(), Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(completedIn, 32);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequence, InsertIntervalAndCallbacksRunAtTheirTimes) {
  Transform& transform = Make().GetTransform();
  std::string log;
  // The label pointer is copied into the callback because the parameter is gone by the time it
  // runs. The log is captured by reference and must outlive the sequence.
  auto mark = [&](const char* what) { return [&, what] { log += what + std::to_string(Frame()) + " "; }; };
  tweens.CreateSequence()
      .InsertCallback(0.0f, mark("start@"))
      .AppendInterval(0.25f)
      .AppendCallback(mark("interval@"))
      .Insert(0.125f, tweens.MoveX(transform, 1.0f, 0.25f).OnComplete(mark("move@")))
      .AppendCallback(mark("end@"))
      .OnComplete(mark("complete@"));
  Frames(40);
  // A callback at time 0 runs in the first update, hence frame 1. The interval ends at 0.25 * 64 =
  // 16. The inserted move spans 0.125 to 0.375 s and so stretches the timeline to frame 24, and
  // the callback appended after it lands there too. At that shared time the tween completes first,
  // then the callback, then the sequence.
  EXPECT_EQ(log, "start@1 interval@16 move@24 end@24 complete@24 ");
}

TEST_F(TweenSequence, PrependIntervalDelaysEverything) {
  Transform& transform = Make().GetTransform();
  std::int64_t completedIn = 0;
  // The interval goes in front although it is added last: the move shifts from 0 to 0.25 s and the
  // whole ends at 0.5 s, frame 32.
  tweens.CreateSequence().Append(tweens.MoveX(transform, 1.0f, 0.25f)).PrependInterval(0.25f).OnComplete([&] {
    completedIn = Frame();
  });
  Frames(16);
  EXPECT_EQ(transform.Position().x, 0.0f);
  Frames(16);
  EXPECT_EQ(completedIn, 32);
}

// A popup that shrinks, changes its content while invisible, and grows back.
TEST_F(TweenSequence, ShrinkUpdateGrow) {
  Transform& popup = Make().GetTransform();
  // Starts at a value the scale never takes here, so a callback that did not run can't pass for
  // one that saw zero.
  float scaleWhenUpdated = -1.0f;
  std::int64_t completedIn = 0;
  tweens.CreateSequence()
      .Append(tweens.Scale(popup, 0.0f, 0.2f))
      .AppendCallback([&] { scaleWhenUpdated = popup.LocalScale().x; })
      .Append(tweens.Scale(popup, 1.0f, 0.3f).SetEase(Ease::OutBack))
      .OnComplete([&] { completedIn = Frame(); });
  float highest = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    highest = std::max(highest, popup.LocalScale().x);
  }
  // The shrink ends at 12.8 frames, between two updates. The frame that crosses this point must
  // write the shrink's end value before the callback and before the grow begins, or the content
  // would change while still visible.
  EXPECT_EQ(scaleWhenUpdated, 0.0f);
  EXPECT_GT(highest, 1.0f);  // the out-back overshoot
  EXPECT_EQ(popup.LocalScale(), Vec3(1.0f));
  // 0.2 + 0.3 s is 32 frames; rounding each part up to whole frames would give 13 + 20 = 33.
  EXPECT_EQ(completedIn, 32);
}

TEST_F(TweenSequence, KillWithCompletionPlaysTheRestAtOnce) {
  Transform& transform = Make().GetTransform();
  std::string log;
  const Sequence sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1.0f, 0.25f))
                                .AppendCallback([&] { log += "middle "; })
                                .Append(tweens.MoveY(transform, 2.0f, 0.25f).OnComplete([&] { log += "second "; }))
                                .OnComplete([&] { log += "complete "; })
                                .OnKill([&] { log += "kill "; });
  Frames(4);
  // Only 4 of 32 frames have played, so the second move has not started. Completing walks the rest
  // of the timeline in order, inside this call.
  sequence.Kill(true);
  EXPECT_EQ(transform.Position(), Vec3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(log, "middle second complete kill ");
  Frames(40);
  // Later frames must not run a callback a second time.
  EXPECT_EQ(log, "middle second complete kill ");
}

TEST_F(TweenSequence, KillWithoutCompletionStopsWhereItIs) {
  Transform& transform = Make().GetTransform();
  std::string log;
  const Sequence sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1.0f, 0.25f).OnKill([&] { log += "tween-kill "; }))
                                .AppendCallback([&] { log += "middle "; })
                                .OnComplete([&] { log += "complete "; })
                                .OnKill([&] { log += "kill "; });
  Frames(4);
  const float reached = transform.Position().x;
  sequence.Kill();
  Frames(40);
  EXPECT_EQ(transform.Position().x, reached);
  // A kill without completion still tells the contained tween, and does so before the sequence's
  // own OnKill. The callbacks further along the timeline are skipped.
  EXPECT_EQ(log, "tween-kill kill ");
}

TEST_F(TweenSequence, ItsTweensBelongToIt) {
  Transform& transform = Make().GetTransform();
  const TweenHandle inner = tweens.MoveX(transform, 1.0f, 0.25f);
  const Sequence sequence = tweens.CreateSequence().Append(inner);
  // Has no effect: once appended, the tween can't be ended through its own handle.
  tweens.Kill(inner);
  Frames(1);
  EXPECT_TRUE(tweens.IsActive(inner));
  EXPECT_TRUE(tweens.IsTweening(transform));
  // Killing by the target of one of its tweens ends the whole sequence.
  EXPECT_EQ(tweens.Kill(transform), 1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(tweens.IsActive(inner));
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenSequence, OnlyFreshTweensJoinAndOnlyBeforeItStarts) {
  LogRecorder log;
  Transform& transform = Make().GetTransform();
  const TweenHandle played = tweens.MoveX(transform, 1.0f, 0.25f);
  Frames(1);
  // The tween has already advanced by one frame, so it is refused with a warning and the sequence
  // stays empty, with a duration of 0.
  const Sequence sequence = tweens.CreateSequence().Append(played);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
  sequence.Append(tweens.MoveY(transform, 1.0f, 0.25f));
  Frames(1);
  const TweenHandle late = tweens.MoveZ(transform, 1.0f, 0.25f);
  // The sequence has played a frame by now, so even a fresh tween is refused. This is the second
  // warning, and the duration stays at 0.25.
  sequence.Append(late);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
  EXPECT_EQ(log.warnings.size(), 2u);
  Frames(20);
  EXPECT_EQ(transform.Position(), Vec3(1.0f, 1.0f, 1.0f));  // the refused tweens played on their own
}

TEST_F(TweenSequence, RestartLoopsRewindAndRunCallbacksEachLoop) {
  Transform& transform = Make().GetTransform();
  int callbacks = 0;
  int steps = 0;
  tweens.CreateSequence()
      .Append(tweens.MoveX(transform, 1.0f, 0.125f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .Append(tweens.MoveX(transform, 3.0f, 0.125f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnStepComplete([&] { ++steps; });
  Frames(8);
  // Each move takes 8 frames, so one loop is 16 and both loops end at frame 32.
  EXPECT_EQ(transform.Position().x, 1.0f);
  Frames(8);
  // The end of loop one rewinds: the first tween's start value is written last.
  EXPECT_EQ(transform.Position().x, 0.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
  Frames(12);
  // The last loop does not rewind; the value rests at the end.
  EXPECT_EQ(transform.Position().x, 3.0f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(steps, 2);
}

TEST_F(TweenSequence, YoyoPlaysTheTimelineBackwards) {
  Transform& transform = Make().GetTransform();
  int callbacks = 0;
  tweens.CreateSequence()
      .Append(tweens.MoveX(transform, 1.0f, 0.125f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .Append(tweens.MoveY(transform, 1.0f, 0.125f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Frames(16);
  EXPECT_EQ(transform.Position(), Vec3(1.0f, 1.0f, 0.0f));
  Frames(4);
  // Four frames into the backward loop the y move, last going forward, is half undone, while x
  // still waits for its turn.
  EXPECT_FLOAT_EQ(transform.Position().y, 0.5f);
  EXPECT_EQ(transform.Position().x, 1.0f);
  Frames(12);
  EXPECT_EQ(transform.Position(), Vec3(0.0f));
  EXPECT_EQ(callbacks, 1);  // callbacks run forwards only
}

TEST_F(TweenSequence, GoingBackTheEarliestTweenWritesLast) {
  Transform& transform = Make().GetTransform();
  // Both tweens write x: the first goes from 0 to 1, the second from 1 to 3.
  const Sequence sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1.0f, 0.125f))
                                .Append(tweens.MoveX(transform, 3.0f, 0.125f))
                                .SetLoops(2, LoopType::Yoyo);
  Frames(16);
  EXPECT_EQ(transform.Position().x, 3.0f);
  Frames(1);
  EXPECT_LT(transform.Position().x, 3.0f);
  // Completing from early in the backward loop crosses both tweens at once.
  sequence.Kill(true);
  // The second tween's start value, 1, is written before the first one's, 0. In forward order x
  // would be left at 1.
  EXPECT_EQ(transform.Position().x, 0.0f);
}

TEST_F(TweenSequence, ADestroyedTargetDropsTheWholeSequence) {
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  std::string log;
  tweens.CreateSequence()
      .Append(tweens.MoveX(first.GetTransform(), 1.0f, 0.25f))
      .Append(tweens.MoveX(second.GetTransform(), 1.0f, 0.25f))
      .AppendCallback([&] { log += "callback "; })
      .OnComplete([&] { log += "complete "; })
      .OnKill([&] { log += "kill "; });
  Frames(4);
  // The second move would begin at frame 16, so its target dies while the tween still waits. The
  // sequence goes as a whole, and not even OnKill runs.
  engine.Destroy(second);
  Frames(40);
  EXPECT_EQ(log, "");
  EXPECT_EQ(tweens.ActiveSequenceCount(), 0);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
  EXPECT_FALSE(tweens.IsTweening(first));
}

TEST_F(TweenSequence, ACallbackMayEndItsOwnSequence) {
  Transform& transform = Make().GetTransform();
  // Declared before it is built because the callback captures it by reference and needs the
  // assigned handle when it runs.
  Sequence sequence;
  int completions = 0;
  sequence = tweens.CreateSequence()
                 .Append(tweens.MoveX(transform, 1.0f, 0.125f))
                 .AppendCallback([&] { sequence.Kill(true); })
                 .Append(tweens.MoveY(transform, 1.0f, 0.125f))
                 .OnComplete([&] { ++completions; });
  Frames(20);
  // The nested kill completes the sequence from inside its own update. The outer pass must notice
  // that and not complete it again.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.Position(), Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

}  // namespace
}  // namespace platform::tween_test
