/*
 * Checks the ways a tween can end early and what each one leaves behind. A kill without completion
 * freezes the value and runs OnKill alone, while a kill with completion writes the end value and
 * runs OnComplete, then OnKill. Losing the target, the owner or a linked object drops the tween
 * silently. The later tests stress the pool itself: old handles against reused slots, kills and
 * new tweens from inside callbacks, and a callback that throws.
 */
#include <stdexcept>
#include <string>

#include "TweenFixture.h"
#include "platform/core/Transform.h"

namespace platform::tween_test {
namespace {

using TweenKill = TweenTest;

// Collects callback labels in the order they run. The returned callbacks keep a pointer to this
// object, so it has to outlive the tweens that hold them.
struct Events {
  std::string log;
  auto Add(const char* what) {
    return [this, what] { log += what; };
  }
};

TEST_F(TweenKill, WithoutCompletingTheValueStaysAndOnlyOnKillRuns) {
  Transform& transform = Make().GetTransform();
  Events events;
  const TweenHandle handle =
      tweens.MoveX(transform, 1.0f, 0.5f).OnComplete(events.Add("complete ")).OnKill(events.Add("kill "));
  Frames(16);
  const float reached = transform.Position().x;
  tweens.Kill(handle);
  Frames(32);
  // Killed at frame 16 of 32; another 32 frames must not move it.
  EXPECT_EQ(transform.Position().x, reached);
  EXPECT_EQ(events.log, "kill ");
  EXPECT_FALSE(tweens.IsActive(handle));
}

TEST_F(TweenKill, CompletingJumpsToTheEndThenRunsOnCompleteThenOnKill) {
  Transform& transform = Make().GetTransform();
  Events events;
  const TweenHandle handle =
      tweens.MoveX(transform, 1.0f, 0.5f).OnComplete(events.Add("complete ")).OnKill(events.Add("kill "));
  Frames(3);
  tweens.Kill(handle, true);
  EXPECT_EQ(transform.Position().x, 1.0f);
  EXPECT_EQ(events.log, "complete kill ");
}

TEST_F(TweenKill, CompletingBeforeTheFirstUpdateStillReadsTheStart) {
  Transform& transform = Make().GetTransform();
  transform.SetPosition({4.0f, 0.0f, 0.0f});
  const TweenHandle handle = tweens.Move(transform, {1.0f, 0.0f, 0.0f}, 0.5f).SetRelative().SetDelay(1.0f);
  tweens.Kill(handle, true);
  // No frame has run and the delay is still pending, so the kill itself has to read the start: 4 +
  // 1 = 5. A start left at zero would give 1.
  EXPECT_EQ(transform.Position().x, 5.0f);
}

TEST_F(TweenKill, NormalEndRunsOnCompleteThenOnKill) {
  Transform& transform = Make().GetTransform();
  Events events;
  tweens.MoveX(transform, 1.0f, 0.1f).OnComplete(events.Add("complete ")).OnKill(events.Add("kill "));
  Frames(10);
  EXPECT_EQ(events.log, "complete kill ");
}

TEST_F(TweenKill, KillByTargetEndsEveryTweenOfThatObjectOnly) {
  GameObject& item = Make("item");
  GameObject& other = Make("other");
  GameObject& child = engine.CreateGameObject("child", item);
  tweens.MoveX(item.GetTransform(), 1.0f, 1.0f);
  // Still waiting out its 32 frames of delay when the kill comes, yet it counts towards the two
  // that are ended.
  tweens.Scale(item.GetTransform(), 2.0f, 1.0f).SetDelay(0.5f);
  tweens.MoveX(other.GetTransform(), 1.0f, 1.0f);
  tweens.MoveX(child.GetTransform(), 1.0f, 1.0f);
  Frames(2);
  EXPECT_TRUE(tweens.IsTweening(item.GetTransform()));

  EXPECT_EQ(tweens.Kill(item.GetTransform()), 2);
  EXPECT_FALSE(tweens.IsTweening(item.GetTransform()));
  EXPECT_FALSE(tweens.IsTweening(item));
  EXPECT_TRUE(tweens.IsTweening(other.GetTransform()));
  // Targets match by object, not by hierarchy: killing the parent's tweens leaves the child's
  // running.
  EXPECT_TRUE(tweens.IsTweening(child.GetTransform()));
  EXPECT_EQ(tweens.Kill(item.GetTransform()), 0);
}

TEST_F(TweenKill, AScenesObjectAndItsTransformAreOneTarget) {
  GameObject& item = Make();
  tweens.MoveX(item.GetTransform(), 1.0f, 1.0f);
  EXPECT_TRUE(tweens.IsTweening(item));
  // The tween was made on the transform and is found through the object that owns it.
  EXPECT_EQ(tweens.Kill(item, true), 1);
  EXPECT_EQ(item.GetTransform().Position().x, 1.0f);
}

TEST_F(TweenKill, KillByTargetWithCompletionRunsEachCompletion) {
  Transform& transform = Make().GetTransform();
  int completions = 0;
  tweens.MoveX(transform, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.Scale(transform, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(tweens.Kill(transform, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(transform.Position().x, 3.0f);
  EXPECT_EQ(transform.LocalScale(), Vec3(2.0f));
}

TEST_F(TweenKill, KillAll) {
  Transform& a = Make("a").GetTransform();
  Transform& b = Make("b").GetTransform();
  tweens.MoveX(a, 1.0f, 1.0f);
  tweens.MoveX(b, 2.0f, 1.0f);
  tweens.CreateSequence().Append(tweens.MoveY(a, 1.0f, 1.0f));
  // Two tweens and one sequence; the move inside the sequence is not counted on its own.
  EXPECT_EQ(tweens.KillAll(true), 3);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
  EXPECT_EQ(tweens.ActiveSequenceCount(), 0);
  EXPECT_EQ(b.Position().x, 2.0f);
}

TEST_F(TweenKill, StaleHandlesDoNothing) {
  Transform& transform = Make().GetTransform();
  // A default handle refers to no tween, and both calls must accept it.
  const TweenHandle none;
  EXPECT_FALSE(tweens.IsActive(none));
  tweens.Kill(none, true);

  const TweenHandle first = tweens.MoveX(transform, 1.0f, 0.1f);
  Frames(7);
  EXPECT_FALSE(tweens.IsActive(first));
  // The freed slot is taken again by the next tween; the old handle must not reach it.
  const TweenHandle second = tweens.MoveX(transform, 5.0f, 0.1f);
  // A slot is reused, and the generation tells its users apart. Comparing slots alone would let
  // the old handle kill the new tween.
  EXPECT_EQ(second.slot, first.slot);
  EXPECT_NE(second.generation, first.generation);
  tweens.Kill(first);
  // A view built from the old handle must ignore its setters. If the delay reached the live tween,
  // x could not arrive at 5 in the next seven frames.
  Tween(&tweens, first).SetDelay(10.0f).OnComplete([] { FAIL() << "a stale view changed a live tween"; });
  EXPECT_TRUE(tweens.IsActive(second));
  Frames(7);
  EXPECT_EQ(transform.Position().x, 5.0f);
}

TEST_F(TweenKill, DestroyedTargetDropsTheTweenWithoutCallbacks) {
  GameObject& item = Make();
  Events events;
  const TweenHandle handle = tweens.Move(item.GetTransform(), {3.0f, 0.0f, 0.0f}, 0.5f)
                                 .OnComplete(events.Add("complete "))
                                 .OnKill(events.Add("kill "));
  Frames(4);
  engine.Destroy(item);
  Frames(1);  // the object is freed at the end of this frame
  EXPECT_FALSE(tweens.IsActive(handle));
  Frames(40);
  // Not even OnKill runs, since callbacks may refer to the destroyed object. The later kill
  // through the dead handle adds nothing either.
  EXPECT_EQ(events.log, "");
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
  tweens.Kill(handle, true);
  EXPECT_EQ(events.log, "");
}

TEST_F(TweenKill, DestroyedFieldOwnerIsNeverWrittenAgain) {
  struct Owner : Object {};
  auto owner = std::make_unique<Owner>();
  // The field has its own allocation, so it can be freed separately from the owner the tween
  // watches.
  auto alpha = std::make_unique<float>(1.0f);
  int completions = 0;
  tweens.To(*owner, *alpha, 0.0f, 0.5f).OnComplete([&] { ++completions; });
  Frames(2);
  EXPECT_TRUE(tweens.IsTweening(*owner));
  owner.reset();
  alpha.reset();  // freed with its owner; a write now would be a use after free
  Frames(40);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenKill, LinkDropsTheTweenWhenItsOwnerDies) {
  GameObject& view = Make("view");
  float value = 0.0f;
  int completions = 0;
  // A plain value tween has no target whose death could end it; the link supplies one.
  tweens.Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetLink(view).OnComplete([&] { ++completions; });
  Frames(4);
  engine.Destroy(view);
  Frames(2);
  // Read after two frames, when the destruction has taken effect, so that later writes would show
  // as a change.
  const float frozen = value;
  Frames(40);
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenKill, SettingATargetKeepsTheTransformGuarded) {
  GameObject& item = Make("item");
  GameObject& keeper = Make("keeper");
  int completions = 0;
  // The new target changes what the tween is found by, but the transform it writes to is still
  // watched. Otherwise the tween would go on writing to the destroyed item, as the keeper lives
  // on.
  tweens.MoveX(item.GetTransform(), 1.0f, 0.5f).SetTarget(keeper).OnComplete([&] { ++completions; });
  Frames(2);
  engine.Destroy(item);
  Frames(40);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
  EXPECT_FALSE(tweens.IsTweening(keeper));
}

TEST_F(TweenKill, CallbacksMayKillAndMakeTweens) {
  LogRecorder quiet;
  Transform& a = Make("a").GetTransform();
  Transform& b = Make("b").GetTransform();
  TweenHandle victim = tweens.MoveX(b, 1.0f, 1.0f);
  TweenHandle self;
  int made = 0;
  // The callback first runs in an update, after the assignment, so it sees the real handle.
  self = tweens.MoveX(a, 1.0f, 0.1f).OnUpdate([&] {
    tweens.Kill(victim);
    tweens.Kill(self, true);
  });
  tweens.DelayedCall(0.0f, [&] {
    // Far past the reserve, from inside the update: the pools grow under the running pass.
    for (int i = 0; i < 400; ++i) {
      tweens.MoveZ(a, 1.0f, 0.05f).OnComplete([&] { ++made; });
    }
  });
  // In this single update one tween kills another, completes itself from its own OnUpdate, and a
  // delayed call adds 400 more. The pass must not hold on to pool addresses across a callback.
  Frames(1);
  EXPECT_FALSE(tweens.IsActive(victim));
  EXPECT_FALSE(tweens.IsActive(self));
  EXPECT_EQ(a.Position().x, 1.0f);
  // Each new tween lasts 0.05 s, 3.2 frames, so ten frames finish them all.
  Frames(10);
  EXPECT_EQ(made, 400);
}

TEST_F(TweenKill, KillingItselfFromItsOwnCompletionIsHarmless) {
  Transform& transform = Make().GetTransform();
  TweenHandle handle;
  int kills = 0;
  handle = tweens.MoveX(transform, 1.0f, 0.1f).OnComplete([&] { tweens.Kill(handle, true); }).OnKill([&] { ++kills; });
  Frames(10);
  // The tween is already completing when its callback asks for a kill, so the nested call must not
  // run OnKill a second time.
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenKill, AThrowingCallbackIsReportedAndTheUpdateGoesOn) {
  LogRecorder quiet;
  Transform& transform = Make().GetTransform();
  int completions = 0;
  tweens.MoveX(transform, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("callback failed"); });
  tweens.MoveY(transform, 1.0f, 0.1f).OnComplete([&] { ++completions; });
  Frames(7);
  // Both tweens end on frame 7. The exception is counted as an engine error, the second tween
  // still completes in that update, and the throwing one is removed too.
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

}  // namespace
}  // namespace platform::tween_test
