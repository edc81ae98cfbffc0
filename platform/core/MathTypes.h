#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// The engine's world is left-handed with y up and +z forward; rotations are
// unit quaternions, Euler angles are degrees applied z, then x, then y.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

[[nodiscard]] Quat IdentityRotation();
// Euler angles in degrees (x pitch, y yaw, z roll) to a rotation: z first, then x, then y.
[[nodiscard]] Quat EulerToRotation(Vec3 degrees);
// The inverse of EulerToRotation, each angle in [0, 360).
[[nodiscard]] Vec3 RotationToEuler(const Quat& rotation);
// Rotation that turns +z to `forward` with `up` kept as close to up as possible.
[[nodiscard]] Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace platform
