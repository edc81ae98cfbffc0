/*
 * Derives world poses and matrices on demand from local values and the parent chain. A changed
 * local value leads to MarkChanged, which flags the subtree, and the next read recomputes. The
 * world setters convert their argument into the parent's space and go through the local setters,
 * so they share that path.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::Parent() const {
  GameObject* parent = owner_->Parent();
  return parent == nullptr ? nullptr : &parent->GetTransform();
}

std::uint64_t Transform::changeCount_ = 0;
std::uint64_t Transform::watchedChangeCount_ = 0;

void Transform::MarkChanged() {
  // Two writes with no read between them raise version_ and changeCount_ once.
  if (stale_) return;
  stale_ = true;
  matrixStale_ = true;
  ++version_;
  ++changeCount_;
  for (GameObject* child : owner_->Children()) child->GetTransform().MarkChanged();
}

void Transform::Refresh() const {
  // The same arithmetic as walking the chain on every read, done once per change.
  const Transform* parent = Parent();
  if (parent == nullptr) {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  } else {
    // Reading the parent refreshes it first, so no fresh transform ends up under a stale one.
    const WorldPose& above = parent->World();
    world_.position = Vec3(parent->LocalToWorldMatrix() * Vec4(localPosition_, 1.0f));
    world_.rotation = glm::normalize(above.rotation * localRotation_);
    world_.lossyScale = above.lossyScale * localScale_;
  }
  stale_ = false;
}

Mat4 Transform::LocalToWorldMatrix() const {
  // The matrix does not use the pose, but stale_ must be cleared here: otherwise the next
  // MarkChanged would return early and leave matrix_ outdated.
  if (stale_) Refresh();
  if (matrixStale_) {
    const Transform* parent = Parent();
    matrix_ = parent == nullptr ? LocalMatrix() : parent->LocalToWorldMatrix() * LocalMatrix();
    matrixStale_ = false;
  }
  return matrix_;
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent == nullptr ? position : parent->InverseTransformPoint(position));
}

void Transform::SetRotation(Quat rotation) {
  const Transform* parent = Parent();
  SetLocalRotation(parent == nullptr ? rotation : glm::inverse(parent->Rotation()) * rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Mat4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (1, 0, 0), the point (1, 0, 0) maps to (3, 0, 0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }

void Transform::LookAt(Vec3 target, Vec3 up) { SetRotation(LookRotation(target - Position(), up)); }

}  // namespace platform
