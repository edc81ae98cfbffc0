#pragma once

#include <type_traits>

namespace platform::ecs {

// Process-wide dense number of a component type, handed out on first use.
using ComponentTypeId = int;

[[nodiscard]] ComponentTypeId NextComponentTypeId();

template <class T>
[[nodiscard]] ComponentTypeId ComponentTypeIdOf() {
  static const ComponentTypeId id = NextComponentTypeId();
  return id;
}

// A component type opts into auto-reset by declaring, beside the type, a free
// function `void AutoReset(T&)`. The world calls it when it prepares a storage
// slot for the type and when it clears the slot of a deleted component, instead
// of assigning a fresh value, so containers inside the component keep their
// capacity from one use to the next and an added component always starts clean.
template <class T>
concept HasAutoReset = requires(T& component) {
  AutoReset(component);
};

// What a type needs to be stored as a component: a plain value record.
template <class T>
concept Component = std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T> &&
                    std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;

}  // namespace platform::ecs
