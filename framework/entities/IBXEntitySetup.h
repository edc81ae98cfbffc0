#pragma once

#include "platform/core/Reflect.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/World.h"

namespace brevix {

// Implemented by the behaviours that contribute to their object's entity. The
// object's BXEntity calls Setup on each of them, in the object's behaviour
// order, right after it made the entity; the handle may have to be tested.
class IBXEntitySetup {
 public:
  virtual ~IBXEntitySetup() = default;
  virtual void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) = 0;

 private:
  static const platform::Registered registration_;
};

// Marker of the behaviours that add authored components: the component
// wrappers and the animation-event authorings.
class IBXComponent : public virtual IBXEntitySetup {
 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
