/*
 * Raises the platform of each lift whose level equals the saved one and marks that lift as up. It
 * repeats every tick while the lift lacks IsLoaded, with the same result as long as the marker
 * stays put.
 */
#include "game/world/lift/InitElevatorSystem.h"

#include "game/world/components/IsLoaded.h"
#include "game/world/lift/LiftHeights.h"
#include "platform/core/GameObject.h"

namespace game {

const platform::Registered InitElevatorSystem::registration_ =
    platform::Reflect<InitElevatorSystem>("InitElevatorSystem").Base<brevix::BXECSSystem>().Register();

void InitElevatorSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  saves_ = container.Resolve<SaveControllerService>();
  lifts_ = &world.Filter<Elevator, UpdateLevel>().Exc<IsLoaded>().End();
  elevatorPool_ = &world.GetPool<Elevator>();
  levelPool_ = &world.GetPool<UpdateLevel>();
}

void InitElevatorSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (saves_ == nullptr) return;
  const int reached = saves_->GetLevel();
  for (const platform::ecs::Entity entity : *lifts_) {
    if (levelPool_->Get(entity).level != reached) continue;
    Elevator& elevator = elevatorPool_->Get(entity);
    platform::GameObject* platformObject = elevator.elevatorGraphic.Get();
    float height = 0.0f;
    // Without a platform or an upper marker the lift keeps its current state, so isUp never
    // changes without the move.
    if (platformObject == nullptr || !UpperPlatformHeight(elevator, height)) continue;
    platform::Transform& transform = platformObject->GetTransform();
    platform::Vec3 position = transform.Position();
    position.y = height;
    transform.SetPosition(position);
    // The flag must agree with the height just set: NextStop reads it and sends the first ride
    // down.
    elevator.isUp = true;
  }
}

}  // namespace game
