/*
 * Turns a box's local centre and size into an oriented world box, using the object's rotation for
 * its axes.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

const Registered BoxCollider::registration_ = Reflect<BoxCollider>("BoxCollider")
                                                  .Base<Collider>()
                                                  .Field("center", &BoxCollider::center_)
                                                  .Field("size", &BoxCollider::size_)
                                                  .Register();

WorldShape BoxCollider::ShapeFor(const Transform& transform) const {
  OrientedBox box;
  box.center = WorldPoint(transform, center_);
  box.axes = glm::mat3_cast(transform.Rotation());
  // The absolute value keeps extents positive under mirrored scale: size 2 at scale -3 gives 3.
  box.halfExtents = glm::abs(size_ * transform.LossyScale()) * 0.5f;
  return box;
}

}  // namespace platform
