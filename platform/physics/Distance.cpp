/*
 * Measures squared distances between points, segments and boxes. Box tests first move their points
 * into the box's frame, where the box is centred and axis-aligned, so each axis can be handled
 * alone. The segment-to-box distance combines the others: an overlap test, then end points, then
 * edges.
 */
#include "platform/physics/Distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Compared with squared lengths, so it stands for a length of about one millionth.
constexpr float kDegenerate = 1e-12f;
}

Vec3 ClosestPointOnSegment(Vec3 point, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // Avoids dividing by zero when both ends coincide.
  if (lengthSquared <= kDegenerate) return a;
  const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
  return a + ab * t;
}

SegmentPoints ClosestPointsOfSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  const Vec3 d1 = p1 - p0;
  const Vec3 d2 = q1 - q0;
  const Vec3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kDegenerate && e <= kDegenerate) {
    // Both are points.
  } else if (a <= kDegenerate) {
    // The first segment is a point, so this projects it onto the second.
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kDegenerate) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      // Equals a * e times the squared sine of the angle between the segments, so it nears 0 as
      // they become parallel. The test below scales with a * e to work alike for short and long
      // segments.
      const float denominator = a * e - b * b;
      // Parallel segments: any point of the first will do as a start.
      s = denominator > kDegenerate * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      // Best t on the second line for the chosen s. If it falls outside 0..1 it is clamped, and s
      // must then be found again for that end point.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 between = (p0 + d1 * s) - (q0 + d2 * t);
  return {s, t, glm::dot(between, between)};
}

float SquaredDistanceToLocalBox(Vec3 point, Vec3 halfExtents) {
  // Only the part beyond each face counts: point (3, 2, 0) with half extents of 1 leaves (2, 1,
  // 0), so 5.
  const Vec3 outside = glm::max(glm::abs(point) - halfExtents, Vec3(0.0f));
  return glm::dot(outside, outside);
}

// The axes form a pure rotation, so the transpose is the inverse and distances are kept.
Vec3 ToBoxFrame(Vec3 point, const OrientedBox& box) { return glm::transpose(box.axes) * (point - box.center); }

float SquaredDistanceToBox(Vec3 point, const OrientedBox& box) {
  return SquaredDistanceToLocalBox(ToBoxFrame(point, box), box.halfExtents);
}

bool SegmentTouchesLocalBox(Vec3 a, Vec3 b, Vec3 halfExtents) {
  const Vec3 direction = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = a[axis];
    const float step = direction[axis];
    const float half = halfExtents[axis];
    // Running parallel to this pair of faces, the segment is between them all along or not at all;
    // dividing would blow up.
    if (std::abs(step) <= std::numeric_limits<float>::epsilon()) {
      if (start < -half || start > half) return false;
      continue;
    }
    float near = (-half - start) / step;
    float far = (half - start) / step;
    if (near > far) std::swap(near, far);
    // Keeps the stretch of the segment inside all face pairs so far. From -3 to 1 against half
    // extent 1, it enters at 0.5 and leaves at 1.
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

float SquaredDistanceSegmentToBox(Vec3 a, Vec3 b, const OrientedBox& box) {
  const Vec3 localA = ToBoxFrame(a, box);
  const Vec3 localB = ToBoxFrame(b, box);
  const Vec3 half = box.halfExtents;
  if (SegmentTouchesLocalBox(localA, localB, half)) return 0.0f;

  float best = std::min(SquaredDistanceToLocalBox(localA, half), SquaredDistanceToLocalBox(localB, half));
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (const float su : {-1.0f, 1.0f}) {
      for (const float sv : {-1.0f, 1.0f}) {
        // Builds one edge parallel to the current axis; the signs choose which of the four.
        Vec3 from(0.0f);
        from[u] = su * half[u];
        from[v] = sv * half[v];
        Vec3 to = from;
        from[axis] = -half[axis];
        to[axis] = half[axis];
        best = std::min(best, ClosestPointsOfSegments(localA, localB, from, to).squaredDistance);
      }
    }
  }
  return best;
}

}  // namespace platform
