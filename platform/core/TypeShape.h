#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/ObjRef.h"

namespace platform {

using TypeId = std::type_index;

template <class T>
TypeId TypeOf() {
  return TypeId(typeid(T));
}

// What a field's type looks like to code that walks values without knowing
// their C++ types: the scene reader, the cloner and the container.
enum class ShapeKind {
  Value,      // bool and arithmetic types
  Enum,       // read and written through its underlying integer
  Sequence,   // std::vector<E>
  Class,      // any other class: a leaf with its own codec, or a registered class walked by fields
  Pointer,    // T*, non-owning, set by injection
  ObjectRef,  // ObjRef<T>, a weak reference to an engine object
  Shared,     // std::shared_ptr<T> of a polymorphic T: an owned record of any registered class derived from T
};

struct TypeShape {
  TypeId id = TypeOf<void>();
  ShapeKind kind = ShapeKind::Value;
  void (*assign)(void* destination, const void* source) = nullptr;

  // Enum
  std::int64_t (*readEnum)(const void* value) = nullptr;
  void (*writeEnum)(void* value, std::int64_t number) = nullptr;

  // Sequence
  const TypeShape& (*element)() = nullptr;
  std::size_t (*size)(const void* sequence) = nullptr;
  void (*resize)(void* sequence, std::size_t count) = nullptr;
  void* (*at)(void* sequence, std::size_t index) = nullptr;

  // Pointer and ObjectRef: `target` is the referenced class. Writing an object
  // that is not a `target` stores none.
  TypeId target = TypeOf<void>();
  Object* (*readObject)(const void* reference) = nullptr;
  void (*writeObject)(void* reference, Object* object) = nullptr;

  // Shared: `target` is the pointer's static class. The held record seen as
  // its most derived class (null when empty), and that class.
  void* (*readShared)(const void* pointer) = nullptr;
  TypeId (*sharedClass)(const void* pointer) = nullptr;
  // Stores `owner` (the whole record) viewed through `asTarget`, the same
  // record seen as the target class; an empty owner empties the pointer.
  void (*writeShared)(void* pointer, std::shared_ptr<void> owner, void* asTarget) = nullptr;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};

template <class T>
struct IsObjRef : std::false_type {};
template <class T>
struct IsObjRef<ObjRef<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsPolymorphicShared : std::false_type {};
template <class T>
struct IsPolymorphicShared<std::shared_ptr<T>> : std::bool_constant<std::is_polymorphic_v<T>> {
  using Target = T;
};

template <class T>
Object* ToObject(T* pointer) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return pointer;
  } else if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<Object*>(pointer);
  } else {
    return nullptr;
  }
}

template <class T>
T* FromObject(Object* object) {
  if (object == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, Object>) {
    return object;
  } else {
    return dynamic_cast<T*>(object);
  }
}

template <class T>
TypeShape MakeShape();

}  // namespace detail

template <class T>
const TypeShape& ShapeOf() {
  static const TypeShape shape = detail::MakeShape<T>();
  return shape;
}

namespace detail {

template <class T>
TypeShape MakeShape() {
  TypeShape shape;
  shape.id = TypeOf<T>();
  if constexpr (std::is_copy_assignable_v<T>) {
    shape.assign = [](void* destination, const void* source) {
      *static_cast<T*>(destination) = *static_cast<const T*>(source);
    };
  }
  if constexpr (std::is_enum_v<T>) {
    shape.kind = ShapeKind::Enum;
    shape.readEnum = [](const void* value) { return static_cast<std::int64_t>(*static_cast<const T*>(value)); };
    shape.writeEnum = [](void* value, std::int64_t number) { *static_cast<T*>(value) = static_cast<T>(number); };
  } else if constexpr (std::is_arithmetic_v<T>) {
    shape.kind = ShapeKind::Value;
  } else if constexpr (std::is_pointer_v<T>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
    shape.kind = ShapeKind::Pointer;
    shape.target = TypeOf<Target>();
    shape.readObject = [](const void* reference) { return ToObject(*static_cast<Target* const*>(reference)); };
    shape.writeObject = [](void* reference, Object* object) {
      *static_cast<Target**>(reference) = FromObject<Target>(object);
    };
  } else if constexpr (IsObjRef<T>::value) {
    using Target = typename IsObjRef<T>::Target;
    shape.kind = ShapeKind::ObjectRef;
    shape.target = TypeOf<Target>();
    shape.readObject = [](const void* reference) { return ToObject(static_cast<const T*>(reference)->Get()); };
    shape.writeObject = [](void* reference, Object* object) {
      static_cast<T*>(reference)->Reset(FromObject<Target>(object));
    };
  } else if constexpr (IsPolymorphicShared<T>::value) {
    using Target = typename IsPolymorphicShared<T>::Target;
    shape.kind = ShapeKind::Shared;
    shape.target = TypeOf<Target>();
    shape.readShared = [](const void* pointer) -> void* {
      const Target* held = static_cast<const T*>(pointer)->get();
      return held == nullptr ? nullptr : const_cast<void*>(dynamic_cast<const void*>(held));
    };
    shape.sharedClass = [](const void* pointer) {
      const Target* held = static_cast<const T*>(pointer)->get();
      return held == nullptr ? TypeOf<void>() : TypeId(typeid(*held));
    };
    shape.writeShared = [](void* pointer, std::shared_ptr<void> owner, void* asTarget) {
      T& slot = *static_cast<T*>(pointer);
      slot = owner ? T(std::move(owner), static_cast<Target*>(asTarget)) : T();
    };
  } else if constexpr (IsVector<T>::value) {
    using Element = typename IsVector<T>::Element;
    shape.kind = ShapeKind::Sequence;
    shape.element = &ShapeOf<Element>;
    shape.size = [](const void* sequence) { return static_cast<const T*>(sequence)->size(); };
    shape.resize = [](void* sequence, std::size_t count) { static_cast<T*>(sequence)->resize(count); };
    shape.at = [](void* sequence, std::size_t index) -> void* { return &(*static_cast<T*>(sequence))[index]; };
  } else {
    shape.kind = ShapeKind::Class;
  }
  return shape;
}

}  // namespace detail

}  // namespace platform
