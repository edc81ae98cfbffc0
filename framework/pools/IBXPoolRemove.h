#pragma once

#include <concepts>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/ecs/ComponentType.h"

namespace brevix {

// Marker carried by the entity component types that an object loses when it
// goes back to its pool: `struct Spawned : brevix::IBXPoolRemove {};`. The
// pools learn the marked types from their registration, written once beside
// each type:
//
//   const platform::Registered Spawned::poolRemove_ = brevix::RegisterPoolRemove<Spawned>();
struct IBXPoolRemove {};

template <class T>
concept PoolRemovable = platform::ecs::Component<T> && std::derived_from<T, IBXPoolRemove>;

// The registered pool-removable component types, each once, in registration order.
class BXPoolRemoveTypes {
 public:
  BXPoolRemoveTypes() = delete;

  static void Add(platform::ecs::ComponentTypeId type);
  [[nodiscard]] static const std::vector<platform::ecs::ComponentTypeId>& All();
  [[nodiscard]] static bool Contains(platform::ecs::ComponentTypeId type);
};

template <PoolRemovable T>
platform::Registered RegisterPoolRemove() {
  BXPoolRemoveTypes::Add(platform::ecs::ComponentTypeIdOf<T>());
  return {};
}

}  // namespace brevix
