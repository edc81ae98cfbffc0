#pragma once

#include <optional>

#include "game/world/components/InteractionZoneTimer.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"
#include "platform/ecs/World.h"

namespace game {

// The pending admissions of the world: one entity with an InteractionZoneTimer
// per (zone, entity) pair. Finding one is a scan over all of them, as few are
// pending at any time.
class InteractionZoneTimers {
 public:
  explicit InteractionZoneTimers(platform::ecs::World& world);

  // The timer entity of the pair, matched by id and generation of both handles.
  [[nodiscard]] std::optional<platform::ecs::Entity> Find(platform::ecs::PackedEntity zone,
                                                          platform::ecs::PackedEntity interacting) const;
  // Whether any timer names the zone.
  [[nodiscard]] bool AnyFor(platform::ecs::PackedEntity zone) const;

  void Start(platform::ecs::PackedEntity zone, platform::ecs::PackedEntity interacting, float delay);
  // Deletes the timer with its entity, so no empty entity is left behind.
  void Cancel(platform::ecs::Entity timerEntity);

  [[nodiscard]] platform::ecs::Filter& Filter() const { return *filter_; }
  [[nodiscard]] platform::ecs::Pool<InteractionZoneTimer>& Pool() const { return *pool_; }

 private:
  platform::ecs::World* world_;
  platform::ecs::Filter* filter_;
  platform::ecs::Pool<InteractionZoneTimer>* pool_;
};

}  // namespace game
