#pragma once

#include <cstdint>

#include "platform/core/MathTypes.h"

namespace brevix {

enum class TweenAnimationCurve : std::int32_t {
  EaseInOut = 0,
  EaseOut = 1,
  EaseIn = 2,
  Berp = 3,
  Bounce = 4,
  Lerp = 5,
  Clerp = 6,
};

enum class TweenLoopType : std::int32_t {
  None,
  Repeat,
  Continuous,
  YoYo,
};

// Interpolation and easing formulas on 32-bit floats. A vector form applies
// the float formula to each component with the same `value`.
class BXMathfx {
 public:
  BXMathfx() = default;

  // Smooth start and stop; the factor is clamped, so the result stays between start and end.
  static float Hermite(float start, float end, float value);
  static platform::Vec2 Hermite(platform::Vec2 start, platform::Vec2 end, float value);
  static platform::Vec3 Hermite(platform::Vec3 start, platform::Vec3 end, float value);

  // Eases out: quick start, slow stop.
  static float Sinerp(float start, float end, float value);
  static platform::Vec2 Sinerp(platform::Vec2 start, platform::Vec2 end, float value);
  static platform::Vec3 Sinerp(platform::Vec3 start, platform::Vec3 end, float value);

  // Eases in: slow start, quick stop.
  static float Coserp(float start, float end, float value);
  static platform::Vec2 Coserp(platform::Vec2 start, platform::Vec2 end, float value);
  static platform::Vec3 Coserp(platform::Vec3 start, platform::Vec3 end, float value);

  // Overshoots `end` and settles back on it; `value` is clamped, the factor is not.
  static float Berp(float start, float end, float value);
  static platform::Vec2 Berp(platform::Vec2 start, platform::Vec2 end, float value);
  static platform::Vec3 Berp(platform::Vec3 start, platform::Vec3 end, float value);

  // 3t^2 - 2t^3 of x's position in [min, max]. For an empty range (min == max)
  // it steps from 0 to 1 at min instead of dividing by zero.
  static float SmoothStep(float x, float min, float max);
  static platform::Vec2 SmoothStep(platform::Vec2 vec, float min, float max);
  static platform::Vec3 SmoothStep(platform::Vec3 vec, float min, float max);

  // Unclamped: values outside [0, 1] extrapolate.
  static float Lerp(float start, float end, float value);
  static platform::Vec2 Lerp(platform::Vec2 start, platform::Vec2 end, float value);
  static platform::Vec3 Lerp(platform::Vec3 start, platform::Vec3 end, float value);

  // Foot of the perpendicular from `point` on the infinite line; `lineStart`
  // when the two line points are 1e-5 or closer.
  static platform::Vec3 NearestPoint(platform::Vec3 lineStart, platform::Vec3 lineEnd, platform::Vec3 point);
  // The nearest point of the segment.
  static platform::Vec3 NearestPointStrict(platform::Vec3 lineStart, platform::Vec3 lineEnd, platform::Vec3 point);

  // abs(sin(6.28 (x + 1)^2) (1 - x)): damped bounces that reach 0 at x = 1.
  static float Bounce(float x);
  static platform::Vec2 Bounce(platform::Vec2 vec);
  static platform::Vec3 Bounce(platform::Vec3 vec);

  // Strictly closer than `range` (for vectors: by distance).
  static bool Approx(float val, float about, float range);
  static bool Approx(platform::Vec3 val, platform::Vec3 about, float range);

  // Angles in degrees, interpolated the short way around the circle.
  static float CLerp(float start, float end, float value);
};

// Picks the formula of a curve.
class BXMathfxHelper {
 public:
  BXMathfxHelper() = delete;

  // Any value outside the curves gives 0 (the zero vector).
  static float CurvedValue(TweenAnimationCurve tweenAnimationCurve, float start, float end, float t);
  static platform::Vec2 CurvedValue(TweenAnimationCurve tweenAnimationCurve, platform::Vec2 start, platform::Vec2 end,
                                    float t);
  static platform::Vec3 CurvedValue(TweenAnimationCurve tweenAnimationCurve, platform::Vec3 start, platform::Vec3 end,
                                    float t);

  static float CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, float start, float end, float t);
  static platform::Vec2 CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, platform::Vec2 start,
                                       platform::Vec2 end, float t);
  static platform::Vec3 CurvedValueECS(TweenAnimationCurve tweenAnimationCurve, platform::Vec3 start,
                                       platform::Vec3 end, float t);
};

}  // namespace brevix
