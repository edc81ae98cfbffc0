#pragma once

#include <optional>

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanInteract.h"
#include "game/world/interaction/InteractionZoneTimers.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Physics step, before the zones read this step's events: counts pending
// admissions down by the step time and admits the entity into the zone's
// CanInteract when its time is up. A timer started in one step is first
// counted in the next.
class InteractionZoneTimerSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Admit(const InteractionZoneTimer& timer);

  platform::ecs::World* world_ = nullptr;
  std::optional<InteractionZoneTimers> timers_;
  platform::ecs::Pool<CanInteract>* canInteractPool_ = nullptr;

  const platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
