#pragma once

#include <array>
#include <span>

#include "platform/core/MathTypes.h"

namespace platform {

// A point p lies on the inner side when dot(normal, p) + distance > 0.
struct Plane {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  // From the four coefficients of a x + b y + c z + d = 0, normalised.
  [[nodiscard]] static Plane FromCoefficients(Vec4 coefficients);
  [[nodiscard]] float SignedDistance(Vec3 point) const { return glm::dot(normal, point) + distance; }
};

// An axis-aligned box.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size along each axis

  [[nodiscard]] static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  [[nodiscard]] Vec3 Min() const { return center - extents; }
  [[nodiscard]] Vec3 Max() const { return center + extents; }
  [[nodiscard]] Vec3 Size() const { return extents * 2.0f; }
  // The smallest axis-aligned box around this one carried through `matrix`.
  [[nodiscard]] Bounds Transformed(const Mat4& matrix) const;
};

using FrustumPlanes = std::array<Plane, 6>;

// The six planes (left, right, bottom, top, near, far) of the volume that
// `clipFromWorld` (projection x world-to-camera) maps into the clip cube.
void CalculateFrustumPlanes(const Mat4& clipFromWorld, std::span<Plane, 6> planes);
[[nodiscard]] FrustumPlanes CalculateFrustumPlanes(const Mat4& clipFromWorld);

// True when the box lies inside the planes or crosses them, that is when it
// lies wholly behind none of them.
[[nodiscard]] bool TestPlanesAabb(std::span<const Plane, 6> planes, const Bounds& bounds);

}  // namespace platform
