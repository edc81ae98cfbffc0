/*
 * Gives three trigger shapes their overlap query and registers their shape fields for reflection
 * under string names. Each `CheckColliders` takes the shape's points from the object's local space
 * to world space, asks the physics world for overlaps filtered by `layerMask`, and lets the query
 * write into `ResultRoom()`. What the query returns becomes `Count`, which is 0 when there is no
 * physics world.
 */
#include "framework/entities/BXBoxTriggerCastEventsProvider.h"
#include "framework/entities/BXCapsuleTriggerCastEventsProvider.h"
#include "framework/entities/BXSphereTriggerCastEventsProvider.h"

namespace brevix {

const platform::Registered BXBoxTriggerCastEventsProvider::registration_ =
    platform::Reflect<BXBoxTriggerCastEventsProvider>("BXBoxTriggerCastEventsProvider")
        .Base<BXTriggerCastEventsProvider>()
        .Field("bounds", &BXBoxTriggerCastEventsProvider::bounds)
        .Register();

const platform::Registered BXSphereTriggerCastEventsProvider::registration_ =
    platform::Reflect<BXSphereTriggerCastEventsProvider>("BXSphereTriggerCastEventsProvider")
        .Base<BXTriggerCastEventsProvider>()
        .Field("center", &BXSphereTriggerCastEventsProvider::center)
        .Field("radius", &BXSphereTriggerCastEventsProvider::radius)
        .Register();

const platform::Registered BXCapsuleTriggerCastEventsProvider::registration_ =
    platform::Reflect<BXCapsuleTriggerCastEventsProvider>("BXCapsuleTriggerCastEventsProvider")
        .Base<BXTriggerCastEventsProvider>()
        .Field("point1", &BXCapsuleTriggerCastEventsProvider::point1)
        .Field("point2", &BXCapsuleTriggerCastEventsProvider::point2)
        .Field("radius", &BXCapsuleTriggerCastEventsProvider::radius)
        .Register();

// The centre follows the object's transform, but the extents are passed as authored with an
// identity rotation, so turning or scaling the object moves the box without turning or resizing
// it.
void BXBoxTriggerCastEventsProvider::CheckColliders() {
  platform::PhysicsWorld* physics = Physics();
  const platform::Vec3 centre = GetTransform().TransformPoint(bounds.center);
  Count = physics == nullptr
              ? 0
              : physics->OverlapBox(centre, bounds.extents, ResultRoom(), platform::IdentityRotation(), layerMask);
}

void BXSphereTriggerCastEventsProvider::CheckColliders() {
  platform::PhysicsWorld* physics = Physics();
  const platform::Vec3 centre = GetTransform().TransformPoint(center);
  Count = physics == nullptr ? 0 : physics->OverlapSphere(centre, radius, ResultRoom(), layerMask);
}

void BXCapsuleTriggerCastEventsProvider::CheckColliders() {
  platform::PhysicsWorld* physics = Physics();
  const platform::Transform& transform = GetTransform();
  // Both end points go through the transform, so the capsule's axis turns and stretches with the
  // object, while the radius stays as authored.
  Count = physics == nullptr
              ? 0
              : physics->OverlapCapsule(transform.TransformPoint(point1), transform.TransformPoint(point2), radius,
                                        ResultRoom(), layerMask);
}

}  // namespace brevix
