#pragma once

#include <glm/mat3x3.hpp>
#include <variant>

#include "platform/core/MathTypes.h"

namespace platform {

// World-space shapes the narrow phase works on. Every shape is solid: a point
// inside counts as touching it, and touching surfaces count as overlapping.

struct Sphere {
  Vec3 center{0.0f};
  float radius = 0.0f;
};

// The points within `radius` of the segment from `a` to `b`.
struct Capsule {
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float radius = 0.0f;
};

// `axes` holds the box's local x, y and z directions in world space as unit
// columns; `halfExtents` are measured along them.
struct OrientedBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  glm::mat3 axes{1.0f};
};

using WorldShape = std::variant<Sphere, Capsule, OrientedBox>;

// World-axis-aligned bounds.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  [[nodiscard]] bool Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  [[nodiscard]] bool IsFinite() const;
};

[[nodiscard]] Aabb BoundsOf(const Sphere& sphere);
[[nodiscard]] Aabb BoundsOf(const Capsule& capsule);
[[nodiscard]] Aabb BoundsOf(const OrientedBox& box);
[[nodiscard]] Aabb BoundsOf(const WorldShape& shape);

}  // namespace platform
