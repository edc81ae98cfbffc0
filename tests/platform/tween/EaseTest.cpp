/*
 * Checks the easing functions by their end points, by formulas worked out independently, by known
 * values and by their names. Evaluation takes an ease, a progress from 0 to 1 and, for the back
 * eases, an optional overshoot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace platform {
namespace {

constexpr float kPi = 3.1415927f;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum by number, so an ease is covered only if its value lies between Unset and Berp.
  // Progress outside 0 to 1 is clamped, even for eases that overshoot in between.
  for (int value = static_cast<int>(Ease::Unset); value <= static_cast<int>(Ease::Berp); ++value) {
    const Ease ease = static_cast<Ease>(value);
    SCOPED_TRACE(std::string(ToString(ease)));
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
    // Unset evaluates as the default ease: at 0.25 both give 1 - 0.75² = 0.4375.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, t), EvaluateEase(Ease::OutQuad, t));
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, t), 1.0f - (1.0f - t) * (1.0f - t));
  }
}

// The framework's easing math and the tween engine must agree where they overlap.
TEST(Ease, AgreesWithTheFrameworkFormulas) {
  for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f}) {
    SCOPED_TRACE(t);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutSine, t), std::sin(t * kPi * 0.5f));        // Sinerp
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InSine, t), 1.0f - std::cos(t * kPi * 0.5f));  // Coserp
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::SmoothStep, t), t * t * (3.0f - 2.0f * t));    // Hermite
    const float berp =
        (t + std::pow(1.0f - t, 2.2f) * std::sin(t * kPi * (0.2f + 2.5f * t * t * t))) * (1.0f + 1.2f * (1.0f - t));
    EXPECT_NEAR(EvaluateEase(Ease::Berp, t), berp, 1e-6f);
  }
  // Berp passes its target before settling: at 0.5 the sum is about 0.657, and the factor 1.6
  // lifts it to about 1.05.
  EXPECT_NEAR(EvaluateEase(Ease::Berp, 0.5f), 1.05f, 0.01f);
}

struct ShapeCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // The in-out eases are sampled on both sides of the middle, where the formula changes: InOutQuad
  // gives 2 × 0.25² = 0.125 at 0.25 and 1 - 2 × 0.25² = 0.875 at 0.75. OutExpo at 0.5 is 1 - 2⁻⁵.
  const ShapeCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.ease)));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackAndElasticOvershootInBetween) {
  float highest = 0.0f;
  float elasticHighest = 0.0f;
  // Samples only the inside of the range, since both ends are fixed at 0 and 1, and keeps the peak
  // so that the test need not know where it falls.
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, EvaluateEase(Ease::OutBack, i / 100.0f));
    elasticHighest = std::max(elasticHighest, EvaluateEase(Ease::OutElastic, i / 100.0f));
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_GT(elasticHighest, 1.0f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
  // A larger overshoot pulls further.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(Ease, NamesRoundTrip) {
  for (int value = static_cast<int>(Ease::Unset); value <= static_cast<int>(Ease::Berp); ++value) {
    const Ease ease = static_cast<Ease>(value);
    // Each name must be unique as well, or parsing would return a different ease.
    EXPECT_EQ(ParseEase(ToString(ease)), ease);
  }
  EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
  // Parsing is case-sensitive, and an unknown or empty name gives no value rather than falling
  // back to Unset.
  EXPECT_FALSE(ParseEase("outback").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace platform
