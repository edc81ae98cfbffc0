#pragma once

#include <optional>

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/interaction/InteractionZoneTimers.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// Frame: grows a zone's marker to its target scale while somebody is waiting
// to be admitted and shrinks it back to 1 once the zone is empty and nobody
// waits. A running tween on the marker is never replaced by a new one.
class InteractionZoneGraphicSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // Whether any admission into the zone is pending.
  [[nodiscard]] bool HasTimerWithInteracting(platform::ecs::PackedEntity zone) const;

 private:
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* zones_ = nullptr;
  std::optional<InteractionZoneTimers> timers_;
  platform::ecs::Pool<InteractionZoneGraphic>* graphicPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* canInteractPool_ = nullptr;

  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
