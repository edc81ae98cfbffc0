#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/physics/Shapes.h"

namespace platform {

class Engine;
class PhysicsWorld;
class RigidBody;

// A shape on a scene object that takes part in the physics world while it is
// active and enabled. Its world shape follows the object's transform
// (position, rotation and lossy scale); its layer is the object's layer.
//
// A solid collider reports collisions, a trigger reports triggers; which
// pairs report anything is set out on PhysicsWorld.
//
// The world re-reads a collider only when its transform, its layer or one of
// its setters changed something, so authored fields are written through the
// setters once the collider is enabled (readers of files and clones set them
// before that).
class Collider : public Behaviour {
 public:
  [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    ShapeChanged();
  }

  // The shape where the object's transform puts it now.
  [[nodiscard]] WorldShape ComputeWorldShape() const;
  [[nodiscard]] Aabb ComputeBounds() const { return BoundsOf(ComputeWorldShape()); }

  // The nearest active and enabled rigid body on this object or an ancestor; none for a static collider.
  [[nodiscard]] RigidBody* AttachedRigidBody() const;
  // The world the collider takes part in; none while it is disabled or no world exists for its engine.
  [[nodiscard]] PhysicsWorld* World() const { return world_; }

 protected:
  Collider() = default;
  ~Collider() override;

  // The collider's shape where `transform` (its object's) puts it.
  [[nodiscard]] virtual WorldShape ShapeFor(const Transform& transform) const = 0;
  // A local point in world space; the object's own origin costs no matrix.
  [[nodiscard]] static Vec3 WorldPoint(const Transform& transform, Vec3 local);
  // Every setter of what ShapeFor or the contacts read calls it.
  void ShapeChanged() {
    ++shapeVersion_;
    ++changeCount_;
  }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  std::uint64_t shapeVersion_ = 0;
  static std::uint64_t changeCount_;  // over every collider

  // Kept by the physics world.
  PhysicsWorld* world_ = nullptr;
  Engine* enlistedWith_ = nullptr;
  int proxy_ = -1;

  static const Registered registration_;
};

}  // namespace platform
