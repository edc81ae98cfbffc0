/*
 * Turns each world-space shape into the axis-aligned box around it, the form SpatialGrid works on,
 * and tests such a box for NaN and infinities.
 */
#include "platform/physics/Shapes.h"

#include <cmath>

namespace platform {

bool Aabb::IsFinite() const {
  return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
         std::isfinite(max.y) && std::isfinite(max.z);
}

Aabb BoundsOf(const Sphere& sphere) {
  const Vec3 reach(sphere.radius);
  return {sphere.center - reach, sphere.center + reach};
}

Aabb BoundsOf(const Capsule& capsule) {
  const Vec3 reach(capsule.radius);
  // The ends may come in either order on each axis: (0, 5, 0) to (2, 1, 0) with radius 1 gives
  // (-1, 0, -1) to (3, 6, 1).
  return {glm::min(capsule.a, capsule.b) - reach, glm::max(capsule.a, capsule.b) + reach};
}

Aabb BoundsOf(const OrientedBox& box) {
  // Each world axis reaches as far as the box's axes project onto it.
  Vec3 reach(0.0f);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(box.axes[axis]) * box.halfExtents[axis];
  return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const WorldShape& shape) {
  return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

}  // namespace platform
