/*
 * Checks evaluation of keyframed curves, the order in which keys are kept, and access to them
 * through the type registry. Expected values come from cubic Hermite interpolation between
 * neighbouring keys, with the end values held outside the key range. Evaluate takes a time on the
 * curve, while EvaluateNormalised takes an elapsed time and a duration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Curve.h"

namespace platform {
namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, EvaluationTable) {
  // Both end tangents are flat, so the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  // A key lists time, value, incoming tangent and outgoing tangent. Tangents are scaled by the
  // segment's length: at 0.25, halfway through the first segment, the slope 2 adds 0.125 × 0.5 × 2
  // = 0.125 to the 0.5 from the values, giving 0.625.
  const AnimationCurve threeKeys({{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents mark a step. They need their own path, since putting them into the Hermite
  // formula would not give a finite value.
  const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}});
  const AnimationCurve single({{0.5f, 7.0f, 0.0f, 0.0f}});

  const CurveCase cases[] = {
      {"flat ends: start", easeInOut, 0.0f, 0.0f},
      {"flat ends: quarter", easeInOut, 0.25f, 0.15625f},
      {"flat ends: middle", easeInOut, 0.5f, 0.5f},
      {"flat ends: end", easeInOut, 1.0f, 1.0f},
      {"before the first key holds its value", easeInOut, -3.0f, 0.0f},
      {"after the last key holds its value", easeInOut, 4.0f, 1.0f},
      {"line: middle", line, 1.0f, 2.0f},
      {"line: quarter", line, 0.5f, 1.0f},
      {"line: end", line, 2.0f, 4.0f},
      {"three keys: middle key", threeKeys, 0.5f, 1.0f},
      {"three keys: first segment", threeKeys, 0.25f, 0.625f},
      {"three keys: second segment", threeKeys, 0.75f, 0.625f},
      {"three keys: end", threeKeys, 1.0f, 0.0f},
      {"step holds the left value", step, 0.9f, 1.0f},
      {"step reaches the right value at its key", step, 1.0f, 3.0f},
      {"one key everywhere", single, -1.0f, 7.0f},
      {"one key everywhere", single, 2.0f, 7.0f},
      {"no keys", AnimationCurve{}, 0.5f, 0.0f},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f);
  }
}

TEST(AnimationCurve, EndValueIsExactAtTheLastKey) {
  const AnimationCurve curve({{0.0f, 0.3f, 1.7f, 1.7f}, {1.0f, 0.97f, 0.4f, 0.4f}});
  // Compared exactly, not within a tolerance, so an animation lands on its key's value without
  // interpolation rounding.
  EXPECT_EQ(curve.Evaluate(1.0f), 0.97f);
  EXPECT_EQ(curve.EvaluateNormalised(0.5f, 0.5f), 0.97f);
  EXPECT_EQ(curve.Evaluate(0.0f), 0.3f);
}

TEST(AnimationCurve, ZeroDurationReadsTheEndWithoutDividing) {
  const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.8f);
  // A zero or negative duration counts as finished whatever the elapsed time, hence the end value
  // 0.8.
  EXPECT_EQ(curve.EvaluateNormalised(0.0f, 0.0f), 0.8f);
  EXPECT_EQ(curve.EvaluateNormalised(3.0f, -1.0f), 0.8f);
  EXPECT_FLOAT_EQ(curve.EvaluateNormalised(0.25f, 0.5f), 0.5f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  // Keys with equal times stay in the order they were added, so 5 comes before 6.
  curve.AddKey({0.5f, 5.0f, 0.0f, 0.0f});
  curve.AddKey({0.5f, 6.0f, 0.0f, 0.0f});
  ASSERT_EQ(curve.Keys().size(), 4u);
  EXPECT_EQ(curve.Keys()[1].value, 5.0f);
  EXPECT_EQ(curve.Keys()[2].value, 6.0f);
  EXPECT_EQ(curve.StartTime(), 0.0f);
  EXPECT_EQ(curve.EndTime(), 1.0f);
  // Two keys at one time: the later one holds from that time on.
  EXPECT_EQ(curve.Evaluate(0.5f), 6.0f);
}

TEST(AnimationCurve, IsRegisteredForAuthoring) {
  const ClassInfo* curve = TypeRegistry::Instance().Find<AnimationCurve>();
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->FindField("keys"), nullptr);
  EXPECT_EQ(curve->FindField("keys")->shape->kind, ShapeKind::Sequence);

  const ClassInfo* key = TypeRegistry::Instance().Find<Keyframe>();
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->fields.size(), 4u);
  EXPECT_EQ(key->fields[0].name, "time");
  EXPECT_EQ(key->fields[3].name, "outTangent");

  // A loader writes keys through the field; the curve reads them.
  AnimationCurve loaded;
  // The address comes back untyped, so the cast must name the field's exact type. Writing this way
  // bypasses AddKey, and the keys are pushed in time order here.
  auto* keys = static_cast<std::vector<Keyframe>*>(curve->FindField("keys")->address(&loaded));
  keys->push_back({0.0f, 1.0f, 0.0f, 0.0f});
  keys->push_back({1.0f, 2.0f, 0.0f, 0.0f});
  EXPECT_EQ(loaded.Evaluate(1.0f), 2.0f);
}

}  // namespace
}  // namespace platform
