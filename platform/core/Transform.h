#pragma once

#include "platform/core/MathTypes.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are derived through the parent chain on every read.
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
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  void SetLocalRotation(Quat rotation) { localRotation_ = glm::normalize(rotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = EulerToRotation(degrees); }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }

  [[nodiscard]] Vec3 Position() const;
  [[nodiscard]] Quat Rotation() const;
  [[nodiscard]] Vec3 EulerAngles() const { return RotationToEuler(Rotation()); }
  // World scale, exact while no parent is both rotated and scaled unevenly.
  [[nodiscard]] Vec3 LossyScale() const;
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

 private:
  GameObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace platform
