/*
 * Places a sphere collider in the world: the local centre goes through the transform, and the
 * radius grows with the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace platform {

const Registered SphereCollider::registration_ = Reflect<SphereCollider>("SphereCollider")
                                                     .Base<Collider>()
                                                     .Field("center", &SphereCollider::center_)
                                                     .Field("radius", &SphereCollider::radius_)
                                                     .Register();

WorldShape SphereCollider::ShapeFor(const Transform& transform) const {
  const Vec3 scale = glm::abs(transform.LossyScale());
  const float largest = std::max({scale.x, scale.y, scale.z});
  // A negative radius counts as 0, and mirrored axes count by size: radius 0.5 under scale (1, -3,
  // 2) gives 1.5.
  return Sphere{WorldPoint(transform, center_), std::max(radius_, 0.0f) * largest};
}

}  // namespace platform
