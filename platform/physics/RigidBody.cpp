/*
 * Tells PhysicsWorld when a body starts and stops counting, and makes the two flags available to
 * reflection.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

const Registered RigidBody::registration_ = Reflect<RigidBody>("RigidBody")
                                                .Base<Behaviour>()
                                                .Field("isKinematic", &RigidBody::isKinematic_)
                                                .Field("useGravity", &RigidBody::useGravity_)
                                                .Register();

RigidBody::~RigidBody() {
  // The pointer starts as null and this class never sets it itself, so a body nothing has enlisted
  // skips the call.
  if (enlistedWith_ != nullptr) PhysicsWorld::Forget(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Enlist(*this); }

void RigidBody::OnDisable() { PhysicsWorld::Withdraw(*this); }

}  // namespace platform
