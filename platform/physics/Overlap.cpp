/*
 * Decides whether two shapes touch or intersect, by comparing squared distances where a sphere or
 * capsule is involved and by looking for a separating axis between two boxes. The WorldShape
 * overload unpacks both shapes through PairTest, which picks the typed test and swaps the
 * arguments where only the other order has one. Shapes that just touch count as overlapping.
 */
#include "platform/physics/Overlap.h"

#include <cmath>

#include "platform/physics/Distance.h"

namespace platform {

namespace {

// Squaring drops the sign, so a radius must not be negative: -2 would act like 2.
float Squared(float value) { return value * value; }

// Half the length of the box's shadow on `axis`.
float ProjectedRadius(const OrientedBox& box, Vec3 axis) {
  // Half extents of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x.
  return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// The axis need not have unit length, since the gap and both radii scale with it alike.
bool SeparatedAlong(const OrientedBox& a, const OrientedBox& b, Vec3 axis) {
  const float gap = std::abs(glm::dot(b.center - a.center, axis));
  return gap > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

// Every ordered pair of shapes reaches the one test written for it.
struct PairTest {
  bool operator()(const Sphere& a, const Sphere& b) const { return Overlaps(a, b); }
  // In the unswapped order only the WorldShape overload would match, and it would come straight
  // back here without end.
  bool operator()(const Sphere& a, const Capsule& b) const { return Overlaps(b, a); }
  bool operator()(const Sphere& a, const OrientedBox& b) const { return Overlaps(a, b); }
  bool operator()(const Capsule& a, const Sphere& b) const { return Overlaps(a, b); }
  bool operator()(const Capsule& a, const Capsule& b) const { return Overlaps(a, b); }
  bool operator()(const Capsule& a, const OrientedBox& b) const { return Overlaps(a, b); }
  bool operator()(const OrientedBox& a, const Sphere& b) const { return Overlaps(b, a); }
  bool operator()(const OrientedBox& a, const Capsule& b) const { return Overlaps(b, a); }
  bool operator()(const OrientedBox& a, const OrientedBox& b) const { return Overlaps(a, b); }
};

}  // namespace

bool Overlaps(const Sphere& a, const Sphere& b) {
  const Vec3 between = a.center - b.center;
  return glm::dot(between, between) <= Squared(a.radius + b.radius);
}

bool Overlaps(const Sphere& sphere, const OrientedBox& box) {
  return SquaredDistanceToBox(sphere.center, box) <= Squared(sphere.radius);
}

bool Overlaps(const Capsule& capsule, const Sphere& sphere) {
  // A capsule is a segment with a radius, so the segment's closest point stands in for a sphere
  // centre.
  const Vec3 closest = ClosestPointOnSegment(sphere.center, capsule.a, capsule.b);
  const Vec3 between = sphere.center - closest;
  return glm::dot(between, between) <= Squared(capsule.radius + sphere.radius);
}

bool Overlaps(const Capsule& capsule, const OrientedBox& box) {
  return SquaredDistanceSegmentToBox(capsule.a, capsule.b, box) <= Squared(capsule.radius);
}

bool Overlaps(const Capsule& a, const Capsule& b) {
  return ClosestPointsOfSegments(a.a, a.b, b.a, b.b).squaredDistance <= Squared(a.radius + b.radius);
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  for (int i = 0; i < 3; ++i) {
    if (SeparatedAlong(a, b, a.axes[i]) || SeparatedAlong(a, b, b.axes[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Two boxes can pass edge to edge where no face axis separates them.
      const Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      // Parallel edges give no axis of their own; the face axes already cover them.
      if (glm::dot(axis, axis) < 1e-10f) continue;
      if (SeparatedAlong(a, b, axis)) return false;
    }
  }
  return true;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) { return std::visit(PairTest{}, a, b); }

}  // namespace platform
