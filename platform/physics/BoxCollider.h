#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, both in the object's local space; it turns
// and scales with the object.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;

  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
  }
  [[nodiscard]] Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
  }

 protected:
  [[nodiscard]] WorldShape ShapeFor(const Transform& transform) const override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};

  static const Registered registration_;
};

}  // namespace platform
