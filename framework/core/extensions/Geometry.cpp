/*
 * Small vector helpers for points and transforms: a distance and a heading that leave height out,
 * and averages that keep all three components.
 */
#include "framework/core/extensions/Geometry.h"

#include <cmath>

namespace brevix::BXExtensions {

float DistanceXZ(platform::Vec3 a, platform::Vec3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

platform::Vec3 GetCenterPoint(std::span<const platform::Vec3> positions) {
  platform::Vec3 sum(0.0f);
  for (const platform::Vec3& position : positions) sum += position;
  return sum / static_cast<float>(positions.size());
}

platform::Vec3 GetCenterPoint(std::span<const platform::Transform* const> transforms) {
  platform::Vec3 sum(0.0f);
  // Every pointer is dereferenced unchecked, so the list must hold no null.
  for (const platform::Transform* transform : transforms) sum += transform->Position();
  return sum / static_cast<float>(transforms.size());
}

void LookAtY(platform::Transform& transform, platform::Vec3 target) {
  const platform::Vec3 position = transform.Position();
  const platform::Vec3 direction(target.x - position.x, 0.0f, target.z - position.z);
  // With height zeroed, a target on the same vertical line leaves a zero vector, which gives no
  // heading to turn to.
  if (direction.x == 0.0f && direction.z == 0.0f) return;
  transform.SetRotation(platform::LookRotation(direction));
}

}  // namespace brevix::BXExtensions
