#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/ElevatorMoving.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// Frame: a built lift carries one admitted rider to its other floor. The
// rider's navigation agent is off for the 1-second ride and on again at the
// end, which sets it down on the floor it arrived at; then the ride zone's
// admission is cleared, so the next ride waits for the zone to admit the
// rider again. Only the first live admitted rider with an agent rides: one
// without an agent cannot be carried, and several at once would turn the
// lift more than once.
class ElevatorSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  // The lift of a ride zone when it is alive and built.
  [[nodiscard]] Elevator* BuiltLift(const ElevatorMoving& moving, platform::ecs::PackedEntity& lift) const;
  // The first live admitted rider with an agent; none when there is no such rider.
  [[nodiscard]] platform::ecs::PackedEntity FirstRider(const CanInteract& admitted) const;
  void Ride(platform::Tweens& tweens, platform::ecs::Entity zone, platform::ecs::PackedEntity liftHandle,
            Elevator& lift, platform::ecs::PackedEntity riderHandle);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* zones_ = nullptr;
  platform::ecs::Pool<Elevator>* elevatorPool_ = nullptr;
  platform::ecs::Pool<ElevatorMoving>* movingPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<NavMeshAgentRef>* agentPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<IsBuildingEvent>* builtPool_ = nullptr;

  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
