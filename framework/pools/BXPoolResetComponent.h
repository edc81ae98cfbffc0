#pragma once

#include "framework/entities/BXComponent.h"
#include "framework/pools/IBXPoolReset.h"

namespace brevix {

// A component wrapper that, each time its pooled object goes back to its
// pool, overwrites the entity's whole component with the wrapper's authored
// value (state fields included), adding it again if something deleted it.
// Nothing happens while the entity the wrapper set up is not alive.
template <platform::ecs::Component T>
class BXPoolResetComponent : public BXComponent<T>, public IBXPoolReset {
 public:
  void Reset() override {
    platform::ecs::World* world = this->World();
    const auto entity = platform::ecs::Unpack(world, this->PackedEntity());
    if (!entity) return;
    platform::ecs::Pool<T>& pool = world->template GetPool<T>();
    if (T* component = pool.Find(*entity)) {
      *component = this->Value();
    } else {
      pool.Add(*entity, this->Value());
    }
  }

 protected:
  BXPoolResetComponent() = default;
};

}  // namespace brevix

// Declares and registers the wrapper `ComponentWrapper` (read from scene files
// as "_Component") of a component type whose
// authored value comes back at every pool release (the counterpart of the
// pool-reset authoring mark):
//
//   BX_POOL_RESET_COMPONENT_WRAPPER(CraftResource);
#define BX_POOL_RESET_COMPONENT_WRAPPER(Component)                                    \
  class Component##Wrapper final : public ::brevix::BXPoolResetComponent<Component> { \
   private:                                                                           \
    inline static const ::platform::Registered registration_ =                        \
        ::brevix::RegisterComponentWrapper<Component##Wrapper>(#Component);           \
  }
