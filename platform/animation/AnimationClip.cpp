/*
 * Samples keyframed tracks at a given time and maps playing time to time inside a clip. The track
 * readers share Locate, which picks the surrounding keys and a blend factor.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform::animation {

namespace {

// The keys around `time` and the blend between them.
struct Span {
  const Keyframe* from;
  const Keyframe* to;
  float blend;
};

// Needs at least one key, as the first and last are read without a check.
Span Locate(const std::vector<Keyframe>& keys, double time) {
  if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
  if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
  // The returns above leave time strictly between the first and last key, so a later key and one
  // before it both exist. Keys at 0, 1 and 2 sampled at 1.5 give from 1, to 2 and blend 0.5.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& key) { return t < key.time; });
  const Keyframe& to = *after;
  const Keyframe& from = *(after - 1);
  const double width = to.time - from.time;
  const float blend = width > 0.0 ? static_cast<float>((time - from.time) / width) : 1.0f;
  return {&from, &to, blend};
}

}  // namespace

Vec3 AnimationTrack::VectorAt(double time) const {
  const Span span = Locate(keys, time);
  return glm::mix(span.from->vector, span.to->vector, span.blend);
}

Quat AnimationTrack::RotationAt(double time) const {
  const Span span = Locate(keys, time);
  return glm::normalize(glm::slerp(span.from->rotation, span.to->rotation, span.blend));
}

bool AnimationTrack::ActiveAt(double time) const {
  const Span span = Locate(keys, time);
  return span.blend >= 1.0f ? span.to->active : span.from->active;
}

// With length 2, a played time of 5 gives 1 when looping and 2 otherwise. Looping needs a length
// above zero, since fmod by zero is NaN.
double AnimationClip::LocalTime(double played) const {
  if (!loop) return std::min(played, length);
  return std::fmod(played, length);
}

}  // namespace platform::animation
