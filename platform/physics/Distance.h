#pragma once

#include "platform/core/MathTypes.h"
#include "platform/physics/Shapes.h"

namespace platform {

// Closest-point helpers the narrow phase is built from. All distances are
// squared, so that callers compare them with squared radii and never take a root.

struct SegmentPoints {
  float s = 0.0f;  // parameter on the first segment, 0..1
  float t = 0.0f;  // parameter on the second segment, 0..1
  float squaredDistance = 0.0f;
};

[[nodiscard]] Vec3 ClosestPointOnSegment(Vec3 point, Vec3 a, Vec3 b);

// Closest points of the segments p0-p1 and q0-q1; degenerate segments are points.
[[nodiscard]] SegmentPoints ClosestPointsOfSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

// Distance from a point to a box centred at the origin and aligned with the
// axes; 0 inside.
[[nodiscard]] float SquaredDistanceToLocalBox(Vec3 point, Vec3 halfExtents);

[[nodiscard]] float SquaredDistanceToBox(Vec3 point, const OrientedBox& box);

// Whether the segment a-b meets the box centred at the origin and aligned with the axes.
[[nodiscard]] bool SegmentTouchesLocalBox(Vec3 a, Vec3 b, Vec3 halfExtents);

// Exact: 0 when the segment meets the box; otherwise the least distance is
// found at an end point against the box or between the segment and one of the
// box's twelve edges, since along a face the distance changes linearly.
[[nodiscard]] float SquaredDistanceSegmentToBox(Vec3 a, Vec3 b, const OrientedBox& box);

// Expresses a world point in the box's own frame (origin at its centre).
[[nodiscard]] Vec3 ToBoxFrame(Vec3 point, const OrientedBox& box);

}  // namespace platform
