/*
 * Compares the easing formulas with tabled numbers and then builds on them. The float forms are
 * checked first, wrapped as FloatFormula objects of one common signature; the vector forms and the
 * curve selection are then checked against those same wrappers, component by component. A wrong
 * float formula therefore shows up in the table, while a wrong overload or a wrong switch from
 * curve to formula shows up in the later tests. Nearest-point and approximate-equality helpers
 * have their own cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/entities/Easing.h"

namespace brevix {
namespace {

using platform::Vec2;
using platform::Vec3;

// The tolerance is absolute. Between 256 and 512 neighbouring floats are about 3e-5 apart, so an
// expected 360 must be hit exactly, while near 1 some eighty float steps still pass.
constexpr float kTolerance = 1e-5f;

// Reordering the enumerators stops the build here instead of silently changing which curve a given
// number selects.
static_assert(static_cast<std::int32_t>(TweenAnimationCurve::EaseInOut) == 0);
static_assert(static_cast<std::int32_t>(TweenAnimationCurve::Clerp) == 6);
static_assert(static_cast<std::int32_t>(TweenLoopType::YoYo) == 3);

using FloatFormula = std::function<float(float, float, float)>;

// The inputs are named a, b and c because their meaning depends on the formula: start, end and
// value for the interpolations, x, min and max for SmoothStep, and x with two ignored numbers for
// Bounce.
struct FloatCase {
  std::string name;
  FloatFormula formula;
  float a;
  float b;
  float c;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const FloatCase& testCase, std::ostream* out) { *out << testCase.name; }

class FloatFormulaTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormulaTest, GivesTheTabledValue) {
  const FloatCase& c = GetParam();
  EXPECT_NEAR(c.formula(c.a, c.b, c.c), c.expected, kTolerance);
}

// The functions are overloaded for floats and vectors, so a bare name could not be stored in a
// std::function. Each lambda picks the float overload through its parameter types.
const FloatFormula kHermite = [](float s, float e, float v) { return BXMathfx::Hermite(s, e, v); };
const FloatFormula kSinerp = [](float s, float e, float v) { return BXMathfx::Sinerp(s, e, v); };
const FloatFormula kCoserp = [](float s, float e, float v) { return BXMathfx::Coserp(s, e, v); };
const FloatFormula kBerp = [](float s, float e, float v) { return BXMathfx::Berp(s, e, v); };
const FloatFormula kSmoothStep = [](float x, float min, float max) { return BXMathfx::SmoothStep(x, min, max); };
const FloatFormula kLerp = [](float s, float e, float v) { return BXMathfx::Lerp(s, e, v); };
const FloatFormula kCLerp = [](float s, float e, float v) { return BXMathfx::CLerp(s, e, v); };
const FloatFormula kBounce = [](float x, float, float) { return BXMathfx::Bounce(x); };

// Worked values: Hermite at 0.25 is 0.25 * 0.25 * (3 - 0.5) = 0.15625 of the way, so 1.5625 out of
// 10. At 2 the same expression gives 4 * (3 - 4) = -4, and the result is held at the start. CLerp
// takes the short way round and does not wrap its result: from 350 to 10 it covers +20 degrees, so
// halfway is 360, and from 10 to 350 it covers -20, so halfway is 0. The names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Easing, FloatFormulaTest,
    ::testing::Values(FloatCase{"HermiteAtZeroIsStart", kHermite, 2.0f, 12.0f, 0.0f, 2.0f},
                      FloatCase{"HermiteAtOneIsEnd", kHermite, 2.0f, 12.0f, 1.0f, 12.0f},
                      FloatCase{"HermiteHalfway", kHermite, 0.0f, 10.0f, 0.5f, 5.0f},
                      FloatCase{"HermiteQuarter", kHermite, 0.0f, 10.0f, 0.25f, 1.5625f},
                      FloatCase{"HermiteBeyondOneFallsBackToStart", kHermite, 0.0f, 10.0f, 2.0f, 0.0f},
                      FloatCase{"SinerpHalfway", kSinerp, 0.0f, 10.0f, 0.5f, 7.0710678f},
                      FloatCase{"SinerpAtOneIsEnd", kSinerp, 3.0f, -3.0f, 1.0f, -3.0f},
                      FloatCase{"SinerpAtTwoIsStart", kSinerp, 0.0f, 10.0f, 2.0f, 0.0f},
                      FloatCase{"CoserpHalfway", kCoserp, 0.0f, 10.0f, 0.5f, 2.9289322f},
                      FloatCase{"CoserpAtZeroIsStart", kCoserp, 3.0f, -3.0f, 0.0f, 3.0f},
                      FloatCase{"CoserpAtTwoIsEnd", kCoserp, 0.0f, 10.0f, 2.0f, 10.0f},
                      FloatCase{"BerpAtZeroIsStart", kBerp, 1.0f, 5.0f, 0.0f, 1.0f},
                      FloatCase{"BerpAtOneIsEnd", kBerp, 1.0f, 5.0f, 1.0f, 5.0f},
                      FloatCase{"BerpOvershootsHalfway", kBerp, 0.0f, 1.0f, 0.5f, 1.0510158f},
                      FloatCase{"BerpQuarter", kBerp, 0.0f, 1.0f, 0.25f, 0.6633367f},
                      FloatCase{"BerpThreeQuarters", kBerp, 0.0f, 1.0f, 0.75f, 0.9863451f},
                      FloatCase{"BerpClampsItsValue", kBerp, 0.0f, 1.0f, 1.5f, 1.0f},
                      FloatCase{"SmoothStepHalfway", kSmoothStep, 0.5f, 0.0f, 1.0f, 0.5f},
                      FloatCase{"SmoothStepQuarter", kSmoothStep, 0.25f, 0.0f, 1.0f, 0.15625f},
                      FloatCase{"SmoothStepOfAShiftedRange", kSmoothStep, 7.5f, 5.0f, 10.0f, 0.5f},
                      FloatCase{"SmoothStepBelowTheRange", kSmoothStep, -1.0f, 0.0f, 1.0f, 0.0f},
                      FloatCase{"SmoothStepAboveTheRange", kSmoothStep, 3.0f, 0.0f, 1.0f, 1.0f},
                      FloatCase{"SmoothStepOfAnEmptyRangeBelow", kSmoothStep, 1.0f, 2.0f, 2.0f, 0.0f},
                      FloatCase{"SmoothStepOfAnEmptyRangeAt", kSmoothStep, 2.0f, 2.0f, 2.0f, 1.0f},
                      FloatCase{"LerpHalfway", kLerp, 2.0f, 4.0f, 0.5f, 3.0f},
                      FloatCase{"LerpExtrapolatesAboveOne", kLerp, 0.0f, 10.0f, 1.5f, 15.0f},
                      FloatCase{"LerpExtrapolatesBelowZero", kLerp, 2.0f, 4.0f, -0.5f, 1.0f},
                      FloatCase{"BounceAtZero", kBounce, 0.0f, 0.0f, 0.0f, 0.0031853f},
                      FloatCase{"BounceAtAQuarter", kBounce, 0.25f, 0.0f, 0.0f, 0.2835604f},
                      FloatCase{"BounceHalfway", kBounce, 0.5f, 0.0f, 0.0f, 0.4999872f},
                      FloatCase{"BounceAtOne", kBounce, 1.0f, 0.0f, 0.0f, 0.0f},
                      FloatCase{"CLerpAcrossZeroUpwards", kCLerp, 350.0f, 10.0f, 0.5f, 360.0f},
                      FloatCase{"CLerpAcrossZeroDownwards", kCLerp, 10.0f, 350.0f, 0.5f, 0.0f},
                      FloatCase{"CLerpWithinHalfATurn", kCLerp, 0.0f, 90.0f, 0.5f, 45.0f},
                      FloatCase{"CLerpBackwardsWithinHalfATurn", kCLerp, 90.0f, 0.0f, 0.25f, 67.5f},
                      FloatCase{"CLerpAcrossTheBackOfNegativeAngles", kCLerp, 170.0f, -170.0f, 0.5f, 180.0f},
                      FloatCase{"CLerpFromNegativeTheShortWay", kCLerp, -170.0f, 170.0f, 0.25f, -175.0f},
                      FloatCase{"CLerpExactlyHalfATurnGoesStraight", kCLerp, 0.0f, 180.0f, 0.5f, 90.0f}),
    [](const ::testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

TEST(EasingRangeTest, HermiteSinerpAndCoserpStayBetweenStartAndEnd) {
  const std::vector<float> values{-3.0f, -1.0f, -0.5f, 0.0f, 0.1f, 0.5f, 0.9f, 1.0f, 1.3f, 2.0f, 3.5f, 10.0f};
  for (const FloatFormula& formula : {kHermite, kSinerp, kCoserp}) {
    for (const float value : values) {
      const float result = formula(-2.0f, 6.0f, value);
      EXPECT_GE(result, -2.0f) << value;
      EXPECT_LE(result, 6.0f) << value;
    }
  }
}

// The input is limited, not the output: -1 gives the start and 2 gives the end, while 0.5 gives
// about 10.51 on a range that ends at 10. Limiting the result would remove the overshoot.
TEST(EasingRangeTest, BerpGoesBeyondEndOnlyInBetween) {
  EXPECT_GT(BXMathfx::Berp(0.0f, 10.0f, 0.5f), 10.0f);
  EXPECT_FLOAT_EQ(BXMathfx::Berp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(BXMathfx::Berp(0.0f, 10.0f, 2.0f), 10.0f);
}

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// The three components have different starts and ends, so a vector form that mixed them up would
// fail. 1.7 is included to show that the vector forms treat values above one like the float forms,
// held or extrapolated. The Vec2 forms are compared with x and y of the same expectation.
TEST(EasingVectorTest, VectorFormsApplyTheFloatFormulaToEachComponent) {
  const Vec3 start{0.0f, 10.0f, -4.0f};
  const Vec3 end{10.0f, 20.0f, 4.0f};
  const auto each = [&](const FloatFormula& formula, float value) {
    return Vec3(formula(start.x, end.x, value), formula(start.y, end.y, value), formula(start.z, end.z, value));
  };
  for (const float value : {0.0f, 0.3f, 0.5f, 1.0f, 1.7f}) {
    ExpectNear(BXMathfx::Hermite(start, end, value), each(kHermite, value));
    ExpectNear(BXMathfx::Sinerp(start, end, value), each(kSinerp, value));
    ExpectNear(BXMathfx::Coserp(start, end, value), each(kCoserp, value));
    ExpectNear(BXMathfx::Berp(start, end, value), each(kBerp, value));
    ExpectNear(BXMathfx::Lerp(start, end, value), each(kLerp, value));
    ExpectNear(BXMathfx::Lerp(Vec2(start), Vec2(end), value), Vec2(each(kLerp, value)));
    ExpectNear(BXMathfx::Hermite(Vec2(start), Vec2(end), value), Vec2(each(kHermite, value)));
    ExpectNear(BXMathfx::Sinerp(Vec2(start), Vec2(end), value), Vec2(each(kSinerp, value)));
    ExpectNear(BXMathfx::Coserp(Vec2(start), Vec2(end), value), Vec2(each(kCoserp, value)));
    ExpectNear(BXMathfx::Berp(Vec2(start), Vec2(end), value), Vec2(each(kBerp, value)));
  }
}

TEST(EasingVectorTest, SmoothStepAndBounceTakeEachComponentAsTheirX) {
  ExpectNear(BXMathfx::SmoothStep(Vec3(0.25f, 0.5f, 2.0f), 0.0f, 1.0f), Vec3(0.15625f, 0.5f, 1.0f));
  ExpectNear(BXMathfx::SmoothStep(Vec2(-1.0f, 0.25f), 0.0f, 1.0f), Vec2(0.0f, 0.15625f));
  ExpectNear(BXMathfx::Bounce(Vec3(0.0f, 0.5f, 1.0f)), Vec3(0.0031853f, 0.4999872f, 0.0f));
  ExpectNear(BXMathfx::Bounce(Vec2(0.25f, 1.0f)), Vec2(0.2835604f, 0.0f));
}

// onLine is the expected foot on the endless line, onSegment the expected nearest point between
// the two ends. They differ when the foot lies outside the segment.
struct NearestPointCase {
  std::string name;
  Vec3 lineStart;
  Vec3 lineEnd;
  Vec3 point;
  Vec3 onLine;
  Vec3 onSegment;
};

void PrintTo(const NearestPointCase& testCase, std::ostream* out) { *out << testCase.name; }

class NearestPointTest : public ::testing::TestWithParam<NearestPointCase> {};

TEST_P(NearestPointTest, FindsTheFootOnTheLineAndTheNearestPointOfTheSegment) {
  const NearestPointCase& c = GetParam();
  ExpectNear(BXMathfx::NearestPoint(c.lineStart, c.lineEnd, c.point), c.onLine);
  ExpectNear(BXMathfx::NearestPointStrict(c.lineStart, c.lineEnd, c.point), c.onSegment);
}

// For BeyondTheEnd the foot is at x = 15, which the strict form pulls back to 10. On the slanted
// line the offset (2, 0) projected onto the diagonal gives (1, 1), hence the point (2, 2, 1). The
// last line is only about 0.000005 long and counts as a single point: projecting (9, 9, 9) along
// its direction would give z = 9, but the start with z = 4 is expected.
INSTANTIATE_TEST_SUITE_P(
    Easing, NearestPointTest,
    ::testing::Values(NearestPointCase{"BesideTheSegment", {0, 0, 0}, {10, 0, 0}, {3, 5, 0}, {3, 0, 0}, {3, 0, 0}},
                      NearestPointCase{"BeyondTheEnd", {0, 0, 0}, {10, 0, 0}, {15, 1, 0}, {15, 0, 0}, {10, 0, 0}},
                      NearestPointCase{"BeforeTheStart", {0, 0, 0}, {10, 0, 0}, {-4, 2, 3}, {-4, 0, 0}, {0, 0, 0}},
                      NearestPointCase{"OnASlantedLine", {1, 1, 1}, {3, 3, 1}, {3, 1, 1}, {2, 2, 1}, {2, 2, 1}},
                      NearestPointCase{"DegenerateLine", {2, 3, 4}, {2, 3, 4}, {9, 9, 9}, {2, 3, 4}, {2, 3, 4}},
                      NearestPointCase{
                          "LineShorterThanTheMinimum", {2, 3, 4}, {2, 3, 4.000005f}, {9, 9, 9}, {2, 3, 4}, {2, 3, 4}}),
    [](const ::testing::TestParamInfo<NearestPointCase>& info) { return info.param.name; });

// A difference equal to the range does not count as near: 1.0 and 1.5 are exactly 0.5 apart in
// floats. For vectors the distance is measured, not each component, so (3, 0, 4) is 5 away and
// fails a range of 4.5 although no component exceeds it.
TEST(EasingApproxTest, IsStrictlyWithinTheRange) {
  EXPECT_TRUE(BXMathfx::Approx(1.0f, 1.05f, 0.1f));
  EXPECT_TRUE(BXMathfx::Approx(1.05f, 1.0f, 0.1f));
  EXPECT_FALSE(BXMathfx::Approx(1.0f, 1.2f, 0.1f));
  EXPECT_FALSE(BXMathfx::Approx(1.0f, 1.5f, 0.5f));
  EXPECT_FALSE(BXMathfx::Approx(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 5.0f));
  EXPECT_TRUE(BXMathfx::Approx(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 5.01f));
  EXPECT_FALSE(BXMathfx::Approx(Vec3(0.0f), Vec3(3.0f, 0.0f, 4.0f), 4.5f));
}

struct CurveCase {
  TweenAnimationCurve curve;
  FloatFormula formula;
};

// Runs each curve through the plain and the ECS entry points, for float, Vec2 and Vec3, and
// expects the same numbers from both.
TEST(BXMathfxHelperTest, EachCurvePicksItsFormula) {
  // Bounce has no start and end of its own, so its factor is applied to the range here. As
  // Bounce(1) is 0, this curve is back at the start when t reaches 1.
  const FloatFormula bounce = [](float s, float e, float t) { return s + (e - s) * BXMathfx::Bounce(t); };
  const std::vector<CurveCase> cases{
      {TweenAnimationCurve::EaseInOut, kHermite}, {TweenAnimationCurve::EaseOut, kSinerp},
      {TweenAnimationCurve::EaseIn, kCoserp},     {TweenAnimationCurve::Berp, kBerp},
      {TweenAnimationCurve::Bounce, bounce},      {TweenAnimationCurve::Lerp, kLerp},
      {TweenAnimationCurve::Clerp, kCLerp},
  };
  // The x range tells Clerp from Lerp: halfway from 350 to 10 is 360 for the first and 180 for the
  // second. In y and z the two agree.
  const Vec3 start{350.0f, 0.0f, -20.0f};
  const Vec3 end{10.0f, 90.0f, 20.0f};
  for (const CurveCase& c : cases) {
    for (const float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "curve " << static_cast<int>(c.curve) << " at " << t);
      const Vec3 expected(c.formula(start.x, end.x, t), c.formula(start.y, end.y, t), c.formula(start.z, end.z, t));
      EXPECT_NEAR(BXMathfxHelper::CurvedValue(c.curve, start.x, end.x, t), expected.x, kTolerance);
      EXPECT_NEAR(BXMathfxHelper::CurvedValueECS(c.curve, start.x, end.x, t), expected.x, kTolerance);
      ExpectNear(BXMathfxHelper::CurvedValue(c.curve, start, end, t), expected);
      ExpectNear(BXMathfxHelper::CurvedValueECS(c.curve, start, end, t), expected);
      ExpectNear(BXMathfxHelper::CurvedValue(c.curve, Vec2(start), Vec2(end), t), Vec2(expected));
      ExpectNear(BXMathfxHelper::CurvedValueECS(c.curve, Vec2(start), Vec2(end), t), Vec2(expected));
    }
  }
}

// -1 and 7 lie directly beside the valid numbers 0 to 6. The result is zero and not the start
// value, which is why the start is 5 and not 0.
TEST(BXMathfxHelperTest, ACurveOutsideTheEnumerationGivesZero) {
  for (const int raw : {-1, 7, 100}) {
    const auto curve = static_cast<TweenAnimationCurve>(raw);
    EXPECT_EQ(BXMathfxHelper::CurvedValue(curve, 5.0f, 8.0f, 0.5f), 0.0f);
    EXPECT_EQ(BXMathfxHelper::CurvedValueECS(curve, 5.0f, 8.0f, 0.5f), 0.0f);
    EXPECT_EQ(BXMathfxHelper::CurvedValue(curve, Vec2(5.0f), Vec2(8.0f), 0.5f), Vec2(0.0f));
    EXPECT_EQ(BXMathfxHelper::CurvedValue(curve, Vec3(5.0f), Vec3(8.0f), 0.5f), Vec3(0.0f));
    EXPECT_EQ(BXMathfxHelper::CurvedValueECS(curve, Vec3(5.0f), Vec3(8.0f), 0.5f), Vec3(0.0f));
  }
}

}  // namespace
}  // namespace brevix
