#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around `center` (local space). An unevenly scaled object keeps the
// sphere round, with the radius scaled by the largest of the three scales.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;

  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
  }
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }

 protected:
  [[nodiscard]] WorldShape ShapeFor(const Transform& transform) const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;

  static const Registered registration_;
};

}  // namespace platform
