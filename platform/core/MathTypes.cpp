/*
 * Converts Euler degrees, or a forward and up pair, to unit quaternions, and quaternions back to
 * degrees. Both directions must keep the same yaw * pitch * roll order, since the matrix terms
 * read back depend on it.
 */
#include "platform/core/MathTypes.h"

#include <cmath>

namespace platform {

Quat IdentityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat EulerToRotation(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, so values this close
  // snap to 0.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}
}  // namespace

Vec3 RotationToEuler(const Quat& rotation) {
  const Mat4 m = glm::mat4_cast(glm::normalize(rotation));
  // Columns of m are the rotated axes; R = Ry * Rx * Rz.
  const float sinX = -m[2][1];
  float x, y, z;
  // Pitch beyond about 89.2 degrees counts as locked, since the atan2 arguments shrink towards
  // zero there.
  if (std::abs(sinX) < 0.9999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: pitch is +-90 degrees; fold the roll into the yaw.
    x = sinX > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return IdentityRotation();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // An up parallel to forward gives a zero cross product; kRight covers forward along z too.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(kForward, f);
  if (glm::dot(r, r) < 1e-12f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace platform
