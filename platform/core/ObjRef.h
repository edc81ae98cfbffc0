/*
 * Pairs a raw pointer with the object's shared life record, and reads the pointer only while that
 * record says alive.
 */
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// Weak reference to an engine object: reads as none once the object is destroyed.
// Default-constructed references are none.
template <class T>
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(std::nullptr_t) {}              // NOLINT(google-explicit-constructor)
  ObjRef(T* object) { Reset(object); }   // NOLINT(google-explicit-constructor)
  ObjRef(T& object) { Reset(&object); }  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ObjRef(const ObjRef<U>& other) {  // NOLINT(google-explicit-constructor)
    Reset(other.Get());
  }

  void Reset(T* object = nullptr) {
    // An object already marked dead is stored as none.
    if (object == nullptr || !AsObject(object)->IsAlive()) {
      object_ = nullptr;
      life_.reset();
      return;
    }
    object_ = object;
    life_ = AsObject(object)->Life();
  }

  // The pointer may dangle after destruction, so the flag, held alive by this reference, is tested
  // first.
  [[nodiscard]] T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
  // Gives null for none; check before using either operator.
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // References to two different destroyed objects compare equal, as both read null.
  friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const ObjRef& a, const T* b) { return a.Get() == b; }

 private:
  static const Object* AsObject(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object;
    } else {
      // T may be an interface outside the Object hierarchy, but the concrete class must derive
      // from Object because Reset dereferences the result.
      return dynamic_cast<const Object*>(object);
    }
  }

  T* object_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace platform
