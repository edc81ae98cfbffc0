#pragma once

#include "platform/core/Reflect.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/World.h"

namespace brevix {

// The scene object's side of an entity.
class IBXEntity {
 public:
  virtual ~IBXEntity() = default;
  // The entity's world; null until the entity is made.
  [[nodiscard]] virtual platform::ecs::World* World() const = 0;
  // The entity's handle; the zero handle until the entity is made.
  [[nodiscard]] virtual platform::ecs::PackedEntity PackedEntity() const = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
