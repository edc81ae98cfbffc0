#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/context/BXDebug.h"
#include "framework/core/text/TypeNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeShape.h"

namespace brevix {

// The dependency container: one object per key type, and injection of the
// marked members of injectable objects with objects resolved by their
// declared types. It constructs nothing; objects are made elsewhere and
// handed to it. Bound objects are kept until the container goes.
class IBXContainer {
 public:
  virtual ~IBXContainer() = default;

  // Injects every bound object, in binding order.
  virtual void Inject() = 0;
  // Injects every injectable behaviour of the object and of its descendants, in
  // scene order; objects inactive in the hierarchy only with `includeInactive`.
  virtual void Inject(platform::GameObject& gameObject, bool includeInactive) = 0;
  // Injects one object; an object whose class is not injectable is left untouched.
  virtual void Inject(platform::Object* targetObject) = 0;
  // An object seen through an interface. One that is not an engine object has
  // no registered class, so it is not injectable: it is left untouched.
  template <class T>
  requires(!std::is_base_of_v<platform::Object, T>) void Inject(T* targetObject) {
    if (targetObject == nullptr) {
      Inject(static_cast<platform::Object*>(nullptr));
      return;
    }
    if (auto* object = dynamic_cast<platform::Object*>(targetObject)) Inject(object);
  }

  // The object bound under `type`, else the first binding whose key type is or
  // derives from `type`, else null.
  [[nodiscard]] virtual platform::Object* Resolve(platform::TypeId type) const = 0;
  // The object resolved for T, when it is a T; else null.
  template <class T>
  [[nodiscard]] T* Resolve() const {
    platform::Object* object = Resolve(platform::TypeOf<T>());
    if constexpr (std::is_same_v<T, platform::Object>) {
      return object;
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  // Every bound object in binding order, the container itself first.
  [[nodiscard]] virtual std::vector<platform::Object*> Bindings() const = 0;

  // Binds under the object's runtime class.
  virtual void Bind(std::shared_ptr<platform::Object> obj) = 0;
  // Binds under `key`; the object need not be a `key`.
  virtual void Bind(platform::TypeId key, std::shared_ptr<platform::Object> obj) = 0;
  template <class T>
  void Bind(std::shared_ptr<platform::Object> obj) {
    std::string strangerClass;
    if constexpr (!std::is_same_v<T, platform::Object>) {
      if (obj != nullptr && dynamic_cast<T*>(obj.get()) == nullptr) strangerClass = DemangledName(typeid(*obj));
    }
    Bind(platform::TypeOf<T>(), std::move(obj));
    // Accepted as asked, but such a binding resolves to null for T; said once the
    // binding is made, so a refused bind reports only why it was refused.
    if (!strangerClass.empty()) {
      BXDebug::LogWarning("Bound an object of class {0} under key {1}, which it is not", strangerClass, TypeName<T>());
    }
  }

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
