#pragma once

#include "framework/pools/IBXPoolsService.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/World.h"

namespace game {

// Hands the entity's scene object back to its pool; an object no pool made
// (or none at all) is destroyed at the end of the frame, its entity now.
void ReturnOrDestroy(platform::ecs::World& world, brevix::IBXPoolsService* pools, platform::ecs::Entity entity);

}  // namespace game
