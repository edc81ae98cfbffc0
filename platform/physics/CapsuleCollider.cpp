/*
 * Turns the authored capsule into a world segment with a radius, measured along one local axis and
 * turned with the object.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace platform {

const Registered CapsuleCollider::registration_ = Reflect<CapsuleCollider>("CapsuleCollider")
                                                      .Base<Collider>()
                                                      .Field("center", &CapsuleCollider::center_)
                                                      .Field("radius", &CapsuleCollider::radius_)
                                                      .Field("height", &CapsuleCollider::height_)
                                                      .Field("direction", &CapsuleCollider::direction_)
                                                      .Register();

WorldShape CapsuleCollider::ShapeFor(const Transform& transform) const {
  // An authored value outside X, Y, Z falls back to the default axis.
  int along = static_cast<int>(direction_);
  if (along < 0 || along > 2) along = static_cast<int>(CapsuleDirection::Y);
  const Vec3 scale = glm::abs(transform.LossyScale());
  // The remainders pick the two axes across the capsule: for Y (1) they are Z and X.
  const float radius = std::max(radius_, 0.0f) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  // Takes the round cap off half the height. At scale 1, height 2 and radius 0.5 leave 0.5 each
  // way; height 0.8 would give -0.1, so it becomes 0 and both ends meet.
  const float halfSegment = std::max(std::abs(height_) * scale[along] * 0.5f - radius, 0.0f);

  Vec3 localAxis(0.0f);
  localAxis[along] = 1.0f;
  const Vec3 axis = transform.Rotation() * localAxis;
  const Vec3 center = WorldPoint(transform, center_);
  return Capsule{center - axis * halfSegment, center + axis * halfSegment, radius};
}

}  // namespace platform
