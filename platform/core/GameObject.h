#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class Engine;

// A node of a scene: a name, a layer, an active flag, a transform, ordered
// children and ordered behaviours. Made and destroyed through the Engine.
class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name, Scene* scene);
  ~GameObject() override;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Grows whenever any scene object's layer, active state or parent changes,
  // or a behaviour is attached, enabled or disabled: what caches of the
  // scene's shape compare to tell whether to look again.
  [[nodiscard]] static std::uint64_t ChangeCount() { return changeCount_; }
  static void NoteChange() { ++changeCount_; }

  [[nodiscard]] Transform& GetTransform() { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const { return transform_; }
  [[nodiscard]] Engine& GetEngine() const { return *engine_; }
  [[nodiscard]] Scene* GetScene() const { return scene_; }

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was called; the object still exists until the end of the frame.
  [[nodiscard]] bool IsDestroying() const { return destroying_; }

  [[nodiscard]] GameObject* Parent() const { return parent_; }
  [[nodiscard]] std::span<GameObject* const> Children() const { return children_; }
  [[nodiscard]] GameObject* FindChild(std::string_view name) const;
  // Re-parents under `parent` (null: a root of this object's scene). With
  // `keepWorldPose` the world position, rotation and scale stay as they were.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  [[nodiscard]] bool IsDescendantOf(const GameObject& ancestor) const;

  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *behaviour;
    Attach(std::move(behaviour));
    return added;
  }
  Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);

  [[nodiscard]] std::span<const std::unique_ptr<Behaviour>> Behaviours() const { return behaviours_; }

  // First behaviour of this object that is a T (class or interface).
  template <class T>
  [[nodiscard]] T* GetBehaviour() const {
    for (const auto& behaviour : behaviours_) {
      if (behaviour->destroyed_) continue;
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetBehaviours() const {
    std::vector<T*> found;
    CollectOwn(found);
    return found;
  }
  // Pre-order over this object and its descendants.
  template <class T>
  [[nodiscard]] T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetBehaviour<T>()) return own;
    for (const GameObject* child : children_) {
      if (T* found = child->GetBehaviourInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetBehavioursInChildren(std::vector<T*>& found, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectOwn(found);
    for (const GameObject* child : children_) child->GetBehavioursInChildren(found, includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    GetBehavioursInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  [[nodiscard]] T* GetBehaviourInParent() const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
      if (T* found = node->GetBehaviour<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;

  template <class T>
  void CollectOwn(std::vector<T*>& found) const {
    for (const auto& behaviour : behaviours_) {
      if (behaviour->destroyed_) continue;
      if (auto* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
    }
  }
  void RefreshActiveInHierarchy();
  void DetachFromParent();
  void MoveToScene(Scene* scene);

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool queuedRoot_ = false;  // queued for destruction in the pass under way
  bool detaching_ = false;   // leaving its parent or scene to be freed
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  static std::uint64_t changeCount_;
};

}  // namespace platform
