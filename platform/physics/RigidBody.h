#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// Marks an object (and the colliders on it and below it) as a body that
// moves. Nothing is simulated: every body, kinematic or not, goes where its
// transform puts it, and `useGravity` is kept only for authored data. A body
// counts while it is active and enabled; its colliders are static otherwise.
class RigidBody final : public Behaviour {
 public:
  RigidBody() = default;
  ~RigidBody() override;

  [[nodiscard]] bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic) { isKinematic_ = isKinematic; }
  [[nodiscard]] bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  bool isKinematic_ = false;
  bool useGravity_ = true;

  Engine* enlistedWith_ = nullptr;

  static const Registered registration_;
};

}  // namespace platform
