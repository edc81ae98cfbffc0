/*
 * Forwards plane extraction and plane building to the platform's own routines, taking the combined
 * clip-from-world matrix from the camera.
 */
#include "game/world/visuals/CustomGeometryUtility.h"

namespace game {

void CustomGeometryUtility::CalculateFrustumPlanes(const platform::Camera& camera,
                                                   std::span<platform::Plane, 6> planes) {
  platform::CalculateFrustumPlanes(camera.ClipFromWorldMatrix(), planes);
}

void CustomGeometryUtility::CalcPlane(platform::Plane& plane, float a, float b, float c, float distance) {
  plane = platform::Plane::FromCoefficients({a, b, c, distance});
}

}  // namespace game
