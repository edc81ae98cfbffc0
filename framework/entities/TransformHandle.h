#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"

namespace brevix {

// A weak reference to a scene object's transform: reads none once the object
// is destroyed. Transforms live inside their objects, so the object is what is held.
class TransformHandle {
 public:
  TransformHandle() = default;
  TransformHandle(platform::Transform& transform)  // NOLINT(google-explicit-constructor)
      : object_(transform.GetGameObject()) {}

  [[nodiscard]] platform::Transform* Get() const {
    platform::GameObject* object = object_.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
  }
  [[nodiscard]] platform::GameObject* GetGameObject() const { return object_.Get(); }
  platform::Transform* operator->() const { return Get(); }
  platform::Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const TransformHandle& a, const TransformHandle& b) { return a.Get() == b.Get(); }

 private:
  platform::ObjRef<platform::GameObject> object_;
};

}  // namespace brevix
