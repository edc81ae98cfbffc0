/*
 * Computes eased values in two stages: a factor function turns the progress value into a weight,
 * and Towards applies that weight between start and end. The float and vector overloads share
 * these helpers, so a change to a factor reaches all of them. Curved picks a formula by enum value
 * for the CurvedValue functions. The functions keep no state, so the order of calls does not
 * matter.
 */
#include "framework/entities/Easing.h"

#include <cmath>
#include <type_traits>

namespace brevix {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kMinLineLength = 1e-5f;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

float Clamp(float x, float min, float max) { return x < min ? min : (x > max ? max : x); }

// The clamp acts on the finished factor, not on value.
float HermiteFactor(float value) { return Clamp01(value * value * (3.0f - 2.0f * value)); }
// A quarter sine wave: value 0.5 gives sin(pi/4), about 0.71, so most of the way is covered in the
// first half.
float SinerpFactor(float value) { return Clamp01(std::sin(value * kPi * 0.5f)); }
// The mirror of SinerpFactor: value 0.5 gives 1 - cos(pi/4), about 0.29.
float CoserpFactor(float value) { return Clamp01(1.0f - std::cos(value * kPi * 0.5f)); }
// The input must be clamped first, because pow of a negative base with the exponent 2.2 is NaN. At
// v = 1 the pow term is 0 and the last factor is 1, so the result lands on 1. At v = 0.5 it is
// about (0.5 + 0.157) * 1.6 = 1.05, already past the end.
float BerpFactor(float value) {
  const float v = Clamp01(value);
  return (v + std::pow(1.0f - v, 2.2f) * std::sin(v * kPi * (0.2f + 2.5f * v * v * v))) * (1.0f + 1.2f * (1.0f - v));
}

// Does not clamp, so that a Berp factor above 1 can carry the result past end.
template <class V>
V Towards(V start, V end, float factor) {
  return start + (end - start) * factor;
}

// The unit direction and length of a line; the zero direction for a degenerate one.
struct LineDirection {
  Vec3 unit{0.0f};
  float length = 0.0f;
};

LineDirection DirectionOf(Vec3 lineStart, Vec3 lineEnd) {
  const Vec3 delta = lineEnd - lineStart;
  const float length = glm::length(delta);
  // Avoids dividing by a tiny length. With a zero direction the projections in both NearestPoint
  // functions are 0, so they return lineStart.
  if (length <= kMinLineLength) return {Vec3(0.0f), length};
  return {delta / length, length};
}

template <class V, class F>
V PerComponent(V a, V b, F formula) {
  V result;
  for (int i = 0; i < V::length(); ++i) result[i] = formula(a[i], b[i]);
  return result;
}

template <class V>
V Curved(TweenAnimationCurve curve, V start, V end, float t) {
  switch (curve) {
    case TweenAnimationCurve::EaseInOut: return BXMathfx::Hermite(start, end, t);
    case TweenAnimationCurve::EaseOut: return BXMathfx::Sinerp(start, end, t);
    case TweenAnimationCurve::EaseIn: return BXMathfx::Coserp(start, end, t);
    case TweenAnimationCurve::Berp: return BXMathfx::Berp(start, end, t);
    // Bounce serves as the factor and is 0 at t = 1, so this curve finishes at start, not at end.
    case TweenAnimationCurve::Bounce: return Towards(start, end, BXMathfx::Bounce(t));
    case TweenAnimationCurve::Lerp: return BXMathfx::Lerp(start, end, t);
    case TweenAnimationCurve::Clerp:
      // CLerp takes floats only, so vectors go through it one component at a time. The
      // compile-time test is needed because PerComponent uses V::length(), which float does not
      // have.
      if constexpr (std::is_same_v<V, float>) {
        return BXMathfx::CLerp(start, end, t);
      } else {
        return PerComponent(start, end, [t](float s, float e) { return BXMathfx::CLerp(s, e, t); });
      }
  }
  // Reached for a number that matches no enumerator, since each case above returns.
  return V(0.0f);
}

}  // namespace

float BXMathfx::Hermite(float start, float end, float value) { return Towards(start, end, HermiteFactor(value)); }
Vec2 BXMathfx::Hermite(Vec2 start, Vec2 end, float value) { return Towards(start, end, HermiteFactor(value)); }
Vec3 BXMathfx::Hermite(Vec3 start, Vec3 end, float value) { return Towards(start, end, HermiteFactor(value)); }

float BXMathfx::Sinerp(float start, float end, float value) { return Towards(start, end, SinerpFactor(value)); }
Vec2 BXMathfx::Sinerp(Vec2 start, Vec2 end, float value) { return Towards(start, end, SinerpFactor(value)); }
Vec3 BXMathfx::Sinerp(Vec3 start, Vec3 end, float value) { return Towards(start, end, SinerpFactor(value)); }

float BXMathfx::Coserp(float start, float end, float value) { return Towards(start, end, CoserpFactor(value)); }
Vec2 BXMathfx::Coserp(Vec2 start, Vec2 end, float value) { return Towards(start, end, CoserpFactor(value)); }
Vec3 BXMathfx::Coserp(Vec3 start, Vec3 end, float value) { return Towards(start, end, CoserpFactor(value)); }

float BXMathfx::Berp(float start, float end, float value) { return Towards(start, end, BerpFactor(value)); }
Vec2 BXMathfx::Berp(Vec2 start, Vec2 end, float value) { return Towards(start, end, BerpFactor(value)); }
Vec3 BXMathfx::Berp(Vec3 start, Vec3 end, float value) { return Towards(start, end, BerpFactor(value)); }

float BXMathfx::SmoothStep(float x, float min, float max) {
  if (max == min) return x < min ? 0.0f : 1.0f;
  // Clamping x first keeps t in [0, 1]. With min 2 and max 6, x = 3 gives t = 0.25 and a result of
  // 0.1875 - 0.03125 = 0.15625.
  const float t = (Clamp(x, min, max) - min) / (max - min);
  return 3.0f * t * t - 2.0f * t * t * t;
}
Vec2 BXMathfx::SmoothStep(Vec2 vec, float min, float max) {
  return {SmoothStep(vec.x, min, max), SmoothStep(vec.y, min, max)};
}
Vec3 BXMathfx::SmoothStep(Vec3 vec, float min, float max) {
  return {SmoothStep(vec.x, min, max), SmoothStep(vec.y, min, max), SmoothStep(vec.z, min, max)};
}

float BXMathfx::Lerp(float start, float end, float value) { return end * value + (1.0f - value) * start; }
Vec2 BXMathfx::Lerp(Vec2 start, Vec2 end, float value) { return end * value + (1.0f - value) * start; }
Vec3 BXMathfx::Lerp(Vec3 start, Vec3 end, float value) { return end * value + (1.0f - value) * start; }

Vec3 BXMathfx::NearestPoint(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
  const LineDirection line = DirectionOf(lineStart, lineEnd);
  // The dot product is the signed distance along the line from lineStart. For a line from (0,0,0)
  // to (4,0,0) and the point (6,3,0) it is 6, so the foot (6,0,0) lies beyond lineEnd.
  return lineStart + line.unit * glm::dot(point - lineStart, line.unit);
}

Vec3 BXMathfx::NearestPointStrict(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
  const LineDirection line = DirectionOf(lineStart, lineEnd);
  // Limits the same distance to the segment: in the example above 6 becomes 4, which gives
  // lineEnd.
  return lineStart + line.unit * Clamp(glm::dot(point - lineStart, line.unit), 0.0f, line.length);
}

float BXMathfx::Bounce(float x) { return std::abs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x)); }
Vec2 BXMathfx::Bounce(Vec2 vec) { return {Bounce(vec.x), Bounce(vec.y)}; }
Vec3 BXMathfx::Bounce(Vec3 vec) { return {Bounce(vec.x), Bounce(vec.y), Bounce(vec.z)}; }

bool BXMathfx::Approx(float val, float about, float range) { return std::abs(val - about) < range; }
bool BXMathfx::Approx(Vec3 val, Vec3 about, float range) {
  const Vec3 delta = val - about;
  // Comparing squares saves a square root, but it drops the sign of range, so range must not be
  // negative.
  return glm::dot(delta, delta) < range * range;
}

// From 350 to 10 the difference is -340, so the angle moves forward by 360 - 350 + 10 = 20 degrees
// and is 360 at value 0.5. The result is not wrapped back into [0, 360). A difference of exactly
// 180 takes the plain path.
float BXMathfx::CLerp(float start, float end, float value) {
  if (end - start < -180.0f) return start + (360.0f - start + end) * value;
  if (end - start > 180.0f) return start - (360.0f - end + start) * value;
  return start + (end - start) * value;
}

float BXMathfxHelper::CurvedValue(TweenAnimationCurve tweenAnimationCurve, float start, float end, float t) {
  return Curved(tweenAnimationCurve, start, end, t);
}
Vec2 BXMathfxHelper::CurvedValue(TweenAnimationCurve tweenAnimationCurve, Vec2 start, Vec2 end, float t) {
  return Curved(tweenAnimationCurve, start, end, t);
}
Vec3 BXMathfxHelper::CurvedValue(TweenAnimationCurve tweenAnimationCurve, Vec3 start, Vec3 end, float t) {
  return Curved(tweenAnimationCurve, start, end, t);
}

// Forwards unchanged, so both names give the same result for the same input.
float BXMathfxHelper::CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, float start, float end, float t) {
  return CurvedValue(tweenAnimationCurve, start, end, t);
}
Vec2 BXMathfxHelper::CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, Vec2 start, Vec2 end, float t) {
  return CurvedValue(tweenAnimationCurve, start, end, t);
}
Vec3 BXMathfxHelper::CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, Vec3 start, Vec3 end, float t) {
  return CurvedValue(tweenAnimationCurve, start, end, t);
}

}  // namespace brevix
