#pragma once

#include <optional>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Pool.h"
#include "platform/ecs/World.h"

namespace brevix {

// What an events provider takes in its Setup: the world, its own packed
// handle and the pools of its three event kinds.
template <class Enter, class Stay, class Exit>
struct ProviderEventPools {
  platform::ecs::World* world = nullptr;
  platform::ecs::PackedEntity own;
  platform::ecs::Pool<Enter>* enter = nullptr;
  platform::ecs::Pool<Stay>* stay = nullptr;
  platform::ecs::Pool<Exit>* exit = nullptr;

  void Take(platform::ecs::World& setupWorld, platform::ecs::PackedEntity packedEntity) {
    world = &setupWorld;
    own = packedEntity;
    enter = &setupWorld.GetPool<Enter>();
    stay = &setupWorld.GetPool<Stay>();
    exit = &setupWorld.GetPool<Exit>();
  }

  // The provider's own entity while it lives.
  [[nodiscard]] std::optional<platform::ecs::Entity> Own() const { return platform::ecs::Unpack(world, own); }
};

}  // namespace brevix
