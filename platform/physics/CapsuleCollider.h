#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// The local axis a capsule runs along.
enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

// A capsule around `center` (local space), `height` long from end to end
// including its round caps, along `direction`. The height scales with the
// object's scale on that axis, the radius with the larger of the other two;
// a height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;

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
  [[nodiscard]] float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  [[nodiscard]] CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
  }

 protected:
  [[nodiscard]] WorldShape ShapeFor(const Transform& transform) const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;

  static const Registered registration_;
};

}  // namespace platform
