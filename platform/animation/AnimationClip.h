#pragma once

#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform::animation {

enum class AnimatedProperty { Position, Rotation, Scale, Active };

// One keyframe; rotations are kept as quaternions made from the authored Euler degrees.
struct Keyframe {
  double time = 0.0;
  Vec3 vector{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool active = true;
};

// Keys of one property of one object, in rising time order.
struct AnimationTrack {
  // Child names from the animator's object down, joined by '/'; empty: the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;

  // Position and scale interpolate linearly, rotation along the shorter arc,
  // the active flag holds the last key reached. Before the first key the first
  // value holds, after the last the last.
  [[nodiscard]] Vec3 VectorAt(double time) const;
  [[nodiscard]] Quat RotationAt(double time) const;
  [[nodiscard]] bool ActiveAt(double time) const;
};

struct AnimationEvent {
  double time = 0.0;
  // Handed to SendEvent of the object's event receivers.
  std::string value;
};

// A keyframed clip of local positions, rotations, scales and active flags of
// an object's children, with events at given times.
struct AnimationClip {
  std::string key;  // the file it was read from
  double length = 1.0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in rising time order

  // The time inside the clip after `played` seconds of playing.
  [[nodiscard]] double LocalTime(double played) const;
};

}  // namespace platform::animation
