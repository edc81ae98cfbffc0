#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::Parent() const {
  GameObject* parent = owner_->Parent();
  return parent == nullptr ? nullptr : &parent->GetTransform();
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent == nullptr ? localPosition_ : parent->TransformPoint(localPosition_);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent == nullptr ? localRotation_ : glm::normalize(parent->Rotation() * localRotation_);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent == nullptr ? localScale_ : parent->LossyScale() * localScale_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = Parent();
  localPosition_ = parent == nullptr ? position : parent->InverseTransformPoint(position);
}

void Transform::SetRotation(Quat rotation) {
  const Transform* parent = Parent();
  localRotation_ = glm::normalize(parent == nullptr ? rotation : glm::inverse(parent->Rotation()) * rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorldMatrix() const {
  const Transform* parent = Parent();
  return parent == nullptr ? LocalMatrix() : parent->LocalToWorldMatrix() * LocalMatrix();
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }

void Transform::LookAt(Vec3 target, Vec3 up) { SetRotation(LookRotation(target - Position(), up)); }

}  // namespace platform
