#pragma once

#include <cstdint>

#include "platform/core/MathTypes.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are cached: a change to a transform marks it and everything
// under it stale, and the next read of a stale one derives it from its
// parent's (cached) values, so a read costs a walk only after a change.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const { return *owner_; }
  [[nodiscard]] Transform* Parent() const;

  [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
  [[nodiscard]] Quat LocalRotation() const { return localRotation_; }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return RotationToEuler(localRotation_); }
  [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
  // Writing the value a transform already has changes nothing, and marks nothing stale.
  void SetLocalPosition(Vec3 position) { Assign(localPosition_, position); }
  void SetLocalRotation(Quat rotation) { Assign(localRotation_, glm::normalize(rotation)); }
  void SetLocalEulerAngles(Vec3 degrees) { Assign(localRotation_, EulerToRotation(degrees)); }
  void SetLocalScale(Vec3 scale) { Assign(localScale_, scale); }

  [[nodiscard]] Vec3 Position() const { return World().position; }
  [[nodiscard]] Quat Rotation() const { return World().rotation; }
  [[nodiscard]] Vec3 EulerAngles() const { return RotationToEuler(Rotation()); }
  // World scale, exact while no parent is both rotated and scaled unevenly.
  [[nodiscard]] Vec3 LossyScale() const { return World().lossyScale; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToRotation(degrees)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
  [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }

  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] Mat4 LocalToWorldMatrix() const;
  [[nodiscard]] Mat4 WorldToLocalMatrix() const;
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
  [[nodiscard]] Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

  // Turns the transform so that +z points at `target`.
  void LookAt(Vec3 target, Vec3 up = kUp);
  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * EulerToRotation(eulerDegrees)); }

  // Grows whenever the world pose of this transform may have changed (its
  // own values, a parent's, or its place in the hierarchy), so a reader can
  // tell whether what it derived from the transform is still current.
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  // Grows whenever any transform's world pose may have changed.
  [[nodiscard]] static std::uint64_t ChangeCount() { return changeCount_; }
  // A watched transform is one whose own local values something derives a
  // result from (the canvas layout reads its elements'), so that reader can
  // tell a change of those from the world moving around it.
  void SetWatched(bool watched) { watched_ = watched; }
  // Grows whenever a watched transform's own local values change.
  [[nodiscard]] static std::uint64_t WatchedChangeCount() { return watchedChangeCount_; }

  // Marks this transform and every one under it stale; the hierarchy calls it on a re-parent.
  void MarkChanged();

 private:
  struct WorldPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lossyScale{1.0f};
  };

  template <class Value>
  void Assign(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    if (watched_) ++watchedChangeCount_;
    MarkChanged();
  }
  [[nodiscard]] const WorldPose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;

  GameObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // A stale transform has only stale transforms under it, so marking stops at one.
  mutable bool stale_ = true;
  // The matrix is derived on its first read after a change: most readers want the position only.
  mutable bool matrixStale_ = true;
  mutable WorldPose world_;
  mutable Mat4 matrix_{1.0f};
  std::uint64_t version_ = 0;
  bool watched_ = false;
  static std::uint64_t changeCount_;
  static std::uint64_t watchedChangeCount_;
};

}  // namespace platform
