/*
 * Builds the six culling planes from a combined projection and view matrix and tests boxes against
 * them by centre and reach. The normals point inward, so a box is rejected once even its most
 * inward corner is behind a plane.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

Plane Plane::FromCoefficients(Vec4 coefficients) {
  const float length =
      std::sqrt(coefficients.x * coefficients.x + coefficients.y * coefficients.y + coefficients.z * coefficients.z);
  // Coefficients without a normal become an all-zero plane, whose distance is 0 everywhere, so it
  // rejects nothing.
  const float scale = length > 0.0f ? 1.0f / length : 0.0f;
  return {Vec3(coefficients) * scale, coefficients.w * scale};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  const Vec3 centre = Vec3(matrix * Vec4(center, 1.0f));
  Vec3 reach{0.0f};
  // Absolute values keep opposing axes from cancelling: extents of 1 turned 45 degrees about y
  // reach 0.707 + 0.707 = 1.414 along x.
  for (int column = 0; column < 3; ++column) reach += glm::abs(Vec3(matrix[column])) * extents[column];
  return {centre, reach};
}

void CalculateFrustumPlanes(const Mat4& clipFromWorld, std::span<Plane, 6> planes) {
  // glm stores columns; row r of the matrix is (m[0][r], m[1][r], m[2][r], m[3][r]).
  auto row = [&](int r) {
    return Vec4(clipFromWorld[0][r], clipFromWorld[1][r], clipFromWorld[2][r], clipFromWorld[3][r]);
  };
  const Vec4 last = row(3);
  // Clip space keeps -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the right; y and
  // z follow alike.
  for (int k = 0; k < 3; ++k) {
    const Vec4 axis = row(k);
    planes[static_cast<std::size_t>(2 * k)] = Plane::FromCoefficients(last + axis);
    planes[static_cast<std::size_t>(2 * k + 1)] = Plane::FromCoefficients(last - axis);
  }
}

FrustumPlanes CalculateFrustumPlanes(const Mat4& clipFromWorld) {
  FrustumPlanes planes;
  CalculateFrustumPlanes(clipFromWorld, planes);
  return planes;
}

bool TestPlanesAabb(std::span<const Plane, 6> planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The corner of the box farthest along the plane's normal.
    const float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
    if (plane.SignedDistance(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace platform
