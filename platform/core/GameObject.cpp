/*
 * Keeps the scene tree consistent: parent and child links, the scene of each node and the cached
 * active flag. SetActive and SetParent change this node first, count the change, then call
 * RefreshActiveInHierarchy, which carries the new state to behaviours and children. Child links
 * are plain pointers, since the engine's object map owns the nodes, while each node owns its
 * behaviours.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name, Scene* scene)
    : engine_(&engine), scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Behaviours go first, while their object is still whole.
  for (auto& behaviour : behaviours_) behaviour.reset();
  MarkDead();
}

std::uint64_t GameObject::changeCount_ = 0;

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  NoteChange();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  NoteChange();
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // Reads the parent's cached flag instead of walking up, so a parent must store its own result
  // before its children refresh.
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  // Children depend on this flag, so an unchanged result ends the walk: SetActive(true) under an
  // inactive parent stops here.
  if (!changed) return;
  // Behaviours see the change before the children do, as a pre-order walk.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) engine_->RefreshBehaviour(*behaviours_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const GameObject* c) { return c->name_ == name; });
  return found == children_.end() ? nullptr : *found;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* node = parent_; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

void GameObject::DetachFromParent() {
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else if (scene_ != nullptr) {
    scene_->RemoveRoot(*this);
  }
}

void GameObject::MoveToScene(Scene* scene) {
  scene_ = scene;
  for (GameObject* child : children_) child->MoveToScene(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Checked before anything changes; a cycle would make the upward walk in IsDescendantOf endless.
  if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
    throw std::logic_error("A scene object cannot become a child of itself or of its descendants");
  }
  // The world pose depends on the parent chain, so it is read before detaching.
  const Vec3 worldPosition = transform_.Position();
  const Quat worldRotation = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();

  DetachFromParent();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
    if (parent->scene_ != scene_) MoveToScene(parent->scene_);
  } else if (scene_ != nullptr) {
    scene_->AddRoot(*this);
  }
  transform_.MarkChanged();
  NoteChange();

  if (keepWorldPose) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    // For example, world scale 6 under a parent scale of 2 gives local scale 3; an axis where the
    // parent has 0 gets 0 instead of a division by zero.
    const Vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vec3(1.0f);
    transform_.SetLocalScale(Vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                                  parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
  }
  // Comes last so that behaviours told of a changed active state find the new parent, scene and
  // pose in place.
  RefreshActiveInHierarchy();
}

Behaviour& GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  if (!behaviour) throw std::invalid_argument("behaviour");
  // Taken before the move below empties the pointer; the object itself stays at the same address.
  Behaviour& attached = *behaviour;
  attached.owner_ = this;
  behaviours_.push_back(std::move(behaviour));
  NoteChange();
  engine_->OnBehaviourAttached(attached);
  return attached;
}

}  // namespace platform
