/*
 * Stores keys in time order and evaluates the curve between them as cubic pieces. The factories
 * build two-key curves through the sorting constructor, and AddKey keeps that order. Evaluate
 * settles the ends first, then finds the two keys around the time and blends their values and
 * slopes.
 */
#include "platform/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

const Registered Keyframe::registration_ = Reflect<Keyframe>("Keyframe")
                                               .Field("time", &Keyframe::time)
                                               .Field("value", &Keyframe::value)
                                               .Field("inTangent", &Keyframe::inTangent)
                                               .Field("outTangent", &Keyframe::outTangent)
                                               .Register();

const Registered AnimationCurve::registration_ =
    Reflect<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys_).Register();

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float start, float startValue, float end, float endValue) {
  const float span = end - start;
  // With both inner slopes equal to the slope of the line, the cubic becomes that line: from (0,
  // 0) to (2, 10) the slope is 5, and time 1 reads 5. Two equal times get slope 0 and no division
  // by zero.
  const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
  return AnimationCurve({{start, startValue, 0.0f, slope}, {end, endValue, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float start, float startValue, float end, float endValue) {
  return AnimationCurve({{start, startValue, 0.0f, 0.0f}, {end, endValue, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float start, float end, float value) {
  return AnimationCurve({{start, value, 0.0f, 0.0f}, {end, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float time, const Keyframe& existing) { return time < existing.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written as a negation so that a NaN time also reads the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  // A plain scan: authored curves hold a handful of keys, and it stays in
  // bounds even if a loader handed over keys out of order.
  std::size_t next = 1;
  while (next < keys_.size() && !(time < keys_[next].time)) ++next;
  if (next == keys_.size()) return keys_.back().value;

  const Keyframe& left = keys_[next - 1];
  const Keyframe& right = keys_[next];
  const float span = right.time - left.time;
  // Keys out of order can give a negative span; this also keeps the division below from zero.
  if (!(span > 0.0f)) return right.value;
  // An infinite slope must not reach the blend, where infinity times a zero weight would be NaN.
  if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;

  // `s` runs from 0 to 1 across the segment. The slopes are per unit of time, so the blend
  // multiplies them by `span` to match.
  const float s = (time - left.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

float AnimationCurve::EvaluateNormalised(float elapsed, float duration) const {
  // A duration that is not positive reads time 1, whatever the time of the last key.
  return Evaluate(duration > 0.0f ? elapsed / duration : 1.0f);
}

}  // namespace platform
