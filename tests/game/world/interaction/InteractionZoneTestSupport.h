#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "framework/core/tags/TagRef.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/BXPhysics3DCleanSystem.h"
#include "framework/entities/BXTrigger3DEvents.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/InteractionZoneTimer.h"
#include "game/world/components/IsMoving.h"
#include "game/world/interaction/InteractionZoneSystem.h"
#include "game/world/interaction/InteractionZoneTimerSystem.h"

namespace game::world_test {

// The trigger events of one physics step, as the trigger providers would
// have left them on a zone at the end of the step before.
struct TriggerEvents {
  std::vector<platform::ecs::PackedEntity> enter{};
  std::vector<platform::ecs::PackedEntity> stay{};
  std::vector<platform::ecs::PackedEntity> exit{};
};

// First in the physics-step list: puts the events the test queued for this step on their zones.
class TriggerFeed final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  void Queue(platform::ecs::Entity zone, TriggerEvents events) { queued_.push_back({zone, std::move(events)}); }
  [[nodiscard]] int Steps() const { return steps_; }

 private:
  struct Entry {
    platform::ecs::Entity zone;
    TriggerEvents events;
  };
  platform::ecs::World* world_ = nullptr;
  std::vector<Entry> queued_;
  int steps_ = 0;
};

// The physics-step list of the zones behind a scripted trigger feed.
class ZoneFixture : public WorldFixture {
 protected:
  enum class State { Outside, Pending, Admitted };

  ZoneFixture();

  // A zone entity with the authored settings.
  platform::ecs::Entity MakeZone(float delay, bool movingInteraction, std::vector<brevix::BXTag> tags = {});
  // An entity that can walk into zones, with these tags (none: no TagRef at all).
  platform::ecs::Entity MakeWalker(const std::vector<brevix::BXTag>* tags);
  platform::ecs::Entity MakePlayer();

  // Runs one physics step with these events on the zone.
  void Step(platform::ecs::Entity zone, TriggerEvents events = {});
  void SetMoving(platform::ecs::Entity entity, bool moving);

  [[nodiscard]] State StateOf(platform::ecs::Entity zone, platform::ecs::Entity entity);
  [[nodiscard]] int TimerCount() { return World().GetPool<InteractionZoneTimer>().Count(); }
  [[nodiscard]] const CanInteract* Interact(platform::ecs::Entity zone) {
    return World().GetPool<CanInteract>().Find(zone);
  }

  static const brevix::BXTag kPlayerTag;
  static const brevix::BXTag kItemTag;

  TriggerFeed* feed_ = nullptr;
  InteractionZoneSystem* zones_ = nullptr;
};

}  // namespace game::world_test
