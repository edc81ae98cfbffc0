#include "game/world/components/PoolRemovableComponents.h"

#include "framework/pools/IBXPoolRemove.h"

namespace game {

namespace {

template <brevix::PoolRemovable... T>
platform::Registered RegisterPoolRemovable(ComponentList<T...> /*list*/) {
  (brevix::RegisterPoolRemove<T>(), ...);
  return {};
}

// The pools learn the list when the module loads.
const platform::Registered kPoolRemovableRegistration = RegisterPoolRemovable(PoolRemovableComponents{});

}  // namespace

}  // namespace game
