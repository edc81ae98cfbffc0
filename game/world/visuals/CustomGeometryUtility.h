#pragma once

#include <span>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace game {

// The camera's view volume as six planes, written into the caller's array so
// that a test every frame allocates nothing.
class CustomGeometryUtility {
 public:
  CustomGeometryUtility() = delete;

  // Left, right, bottom, top, near, far, from the projection times the
  // world-to-camera matrix; a point is inside a plane when
  // dot(normal, p) + distance > 0.
  static void CalculateFrustumPlanes(const platform::Camera& camera, std::span<platform::Plane, 6> planes);
  // The plane a x + b y + c z + d = 0, normalised.
  static void CalcPlane(platform::Plane& plane, float a, float b, float c, float distance);
};

}  // namespace game
