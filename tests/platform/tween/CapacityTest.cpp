/*
 * Checks how tween and sequence capacity is reserved, grows and is reused, and that running past
 * the reserve costs a warning but loses no animation. The fixture supplies the tweens, objects and
 * frame stepping, except in the last test, which drives its own instance through Update.
 */
#include "TweenFixture.h"
#include "platform/core/Transform.h"

namespace platform::tween_test {
namespace {

using TweenCapacity = TweenTest;

TEST_F(TweenCapacity, ReservesUpFrontAndNeverShrinks) {
  EXPECT_EQ(tweens.TweenCapacity(), Tweens::kDefaultTweenCapacity);
  EXPECT_EQ(tweens.SequenceCapacity(), Tweens::kDefaultSequenceCapacity);
  tweens.SetCapacity(1250, 312);
  EXPECT_EQ(tweens.TweenCapacity(), 1250);
  EXPECT_EQ(tweens.SequenceCapacity(), 312);
  // A smaller request is ignored, so capacity stays at 1250 and 312.
  tweens.SetCapacity(10, 10);
  EXPECT_EQ(tweens.TweenCapacity(), 1250);
  EXPECT_EQ(tweens.SequenceCapacity(), 312);
}

TEST_F(TweenCapacity, GrowsPastTheReserveWithAWarningAndEverythingStillPlays) {
  LogRecorder log;
  tweens.SetCapacity(1250, 312);
  Transform& transform = Make().GetTransform();
  int completions = 0;
  // Fills both reserves exactly. No warning may appear yet; the next tween and the next sequence
  // are the ones that exceed them.
  for (int i = 0; i < 1250; ++i) tweens.MoveX(transform, 1.0f, 0.1f).OnComplete([&] { ++completions; });
  for (int i = 0; i < 312; ++i) tweens.CreateSequence().AppendCallback([&] { ++completions; });
  EXPECT_TRUE(log.warnings.empty());

  tweens.MoveX(transform, 1.0f, 0.1f).OnComplete([&] { ++completions; });
  tweens.CreateSequence().AppendCallback([&] { ++completions; });
  ASSERT_EQ(log.warnings.size(), 2u);
  EXPECT_NE(log.warnings[0].find("1250"), std::string::npos);
  EXPECT_NE(log.warnings[1].find("312"), std::string::npos);
  EXPECT_GT(tweens.TweenCapacity(), 1250);
  EXPECT_GT(tweens.SequenceCapacity(), 312);
  EXPECT_EQ(tweens.ActiveTweenCount(), 1251);
  EXPECT_EQ(tweens.ActiveSequenceCount(), 313);

  // These frames must outlast the 0.1 second moves. Each tween and sequence then counts once, 1251
  // + 313 = 1564.
  Frames(7);
  EXPECT_EQ(completions, 1251 + 313);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
  EXPECT_EQ(tweens.ActiveSequenceCount(), 0);
}

TEST_F(TweenCapacity, FreedSlotsAreReusedWithoutGrowing) {
  LogRecorder log;
  Transform& transform = Make().GetTransform();
  for (int round = 0; round < 5; ++round) {
    // Each round fills the whole default capacity with one-frame moves. Without reuse of finished
    // slots, the second round would already have to grow.
    for (int i = 0; i < Tweens::kDefaultTweenCapacity; ++i) tweens.MoveX(transform, 1.0f, kFrame);
    Frames(1);
  }
  EXPECT_TRUE(log.warnings.empty());
  EXPECT_EQ(tweens.TweenCapacity(), Tweens::kDefaultTweenCapacity);
}

TEST(TweensByHand, AnEngineFreeInstanceAdvancesOnlyWhenUpdated) {
  Tweens tweens;
  float value = 0.0f;
  tweens.Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  // A quarter second of a half second tween is halfway, and the linear ease leaves that at 0.5.
  tweens.Update(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tweens.Update(0.25);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

}  // namespace
}  // namespace platform::tween_test
