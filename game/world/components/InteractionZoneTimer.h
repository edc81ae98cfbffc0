#pragma once

#include "platform/ecs/Entity.h"

namespace game {

// A pending admission, on an entity of its own.
struct InteractionZoneTimer {
  float Timer = 0.0f;                                       // seconds left
  platform::ecs::PackedEntity InteractionZonePackedEntity;  // the zone
  platform::ecs::PackedEntity InteractingPackedEntity;      // the entity waiting to be admitted
};

}  // namespace game
