#pragma once

#include <optional>

#include "framework/core/tags/TagRef.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/BXTrigger3DEvents.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/IsMoving.h"
#include "game/world/interaction/InteractionZoneTimers.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Physics step: turns each zone's trigger enters, stays and exits into
// pending admissions, cancelled admissions and removed members. A still-only
// zone drops an entity that moves; it is admitted again only after a full
// new delay once it stands still.
class InteractionZoneSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // The timer entity of the pair, if one is pending.
  [[nodiscard]] std::optional<platform::ecs::Entity> HasTimerWithInteracting(
      platform::ecs::PackedEntity zone, platform::ecs::PackedEntity interacting) const;

 private:
  void HandleEnter(platform::ecs::Entity zone, const InteractionZone& settings,
                   const brevix::BXTrigger3D_Enter& events);
  void HandleStay(platform::ecs::Entity zone, const InteractionZone& settings, const brevix::BXTrigger3D_Stay& events);
  void HandleExit(platform::ecs::Entity zone, const brevix::BXTrigger3D_Exit& events);

  // The entity of the handle when it is alive, tagged, and its tags meet the zone's.
  [[nodiscard]] std::optional<platform::ecs::Entity> PassesTags(platform::ecs::PackedEntity handle,
                                                                const InteractionZone& settings) const;
  [[nodiscard]] bool IsMember(platform::ecs::Entity zone, platform::ecs::PackedEntity handle) const;
  void RemoveMember(platform::ecs::Entity zone, platform::ecs::PackedEntity handle);
  void CancelTimer(platform::ecs::PackedEntity zone, platform::ecs::PackedEntity handle);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* zones_ = nullptr;
  std::optional<InteractionZoneTimers> timers_;
  platform::ecs::Pool<InteractionZone>* zonePool_ = nullptr;
  platform::ecs::Pool<CanInteract>* canInteractPool_ = nullptr;
  platform::ecs::Pool<brevix::TagRef>* tagPool_ = nullptr;
  platform::ecs::Pool<IsMoving>* movingPool_ = nullptr;
  platform::ecs::Pool<brevix::BXTrigger3D_Enter>* enterPool_ = nullptr;
  platform::ecs::Pool<brevix::BXTrigger3D_Stay>* stayPool_ = nullptr;
  platform::ecs::Pool<brevix::BXTrigger3D_Exit>* exitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
