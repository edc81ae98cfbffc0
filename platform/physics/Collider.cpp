/*
 * Ties a collider's life to the physics world, which hears when it is enabled, disabled or
 * destroyed, and leaves the shape itself to the subclass's ShapeFor.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace platform {

const Registered Collider::registration_ =
    Reflect<Collider>("Collider").Base<Behaviour>().Field("isTrigger", &Collider::isTrigger_).Register();

std::uint64_t Collider::changeCount_ = 0;

Collider::~Collider() {
  // A collider with no enlistment has nothing for the world to forget.
  if (enlistedWith_ != nullptr) PhysicsWorld::Forget(*this);
}

WorldShape Collider::ComputeWorldShape() const { return ShapeFor(GetTransform()); }

Vec3 Collider::WorldPoint(const Transform& transform, Vec3 local) {
  return local == Vec3(0.0f) ? transform.Position() : transform.TransformPoint(local);
}

RigidBody* Collider::AttachedRigidBody() const {
  // The walk starts at the collider's own object. An inactive or disabled body does not end it, so
  // one further up can still be found.
  for (const GameObject* node = &GetGameObject(); node != nullptr; node = node->Parent()) {
    for (const auto& behaviour : node->Behaviours()) {
      auto* body = dynamic_cast<RigidBody*>(behaviour.get());
      if (body != nullptr && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Enlist(*this); }

void Collider::OnDisable() { PhysicsWorld::Withdraw(*this); }

}  // namespace platform
