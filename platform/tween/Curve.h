#pragma once

#include <span>
#include <vector>

#include "platform/core/Reflect.h"

namespace platform {

// One key of a curve: the value at a time, and the slopes (value per unit of
// time) on its left and right. An infinite slope holds the left key's value up
// to the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;

 private:
  static const Registered registration_;
};

// A keyframed curve: cubic Hermite segments between keys in time order, held
// at the first key's value before it and at the last key's value after it.
// Authored in scenes as a list of keys, which must be in time order.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys are sorted by time; keys of equal time keep their order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (start, startValue) to (end, endValue): a straight line, an S with
  // flat ends, or one value throughout.
  [[nodiscard]] static AnimationCurve Linear(float start, float startValue, float end, float endValue);
  [[nodiscard]] static AnimationCurve EaseInOut(float start, float startValue, float end, float endValue);
  [[nodiscard]] static AnimationCurve Constant(float start, float end, float value);

  [[nodiscard]] std::span<const Keyframe> Keys() const { return keys_; }
  [[nodiscard]] bool IsEmpty() const { return keys_.empty(); }
  // Inserts after every key whose time is not later.
  void AddKey(const Keyframe& key);
  void ClearKeys() { keys_.clear(); }

  // 0 for a curve without keys; exactly the last key's value at and after its time.
  [[nodiscard]] float Evaluate(float time) const;
  // The curve at `elapsed / duration`, the normalised time of an effect that
  // runs for `duration`; a duration of 0 or less reads the curve at its end (1).
  [[nodiscard]] float EvaluateNormalised(float elapsed, float duration) const;

  [[nodiscard]] float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  [[nodiscard]] float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  static const Registered registration_;

  std::vector<Keyframe> keys_;
};

}  // namespace platform
