/*
 * Starts lift rides from Tick and finishes them in a tween callback. For each ride zone with
 * admissions, Tick resolves the lift, skips it while its rider is alive, picks a rider and hands
 * both to Ride. Ride marks the lift as taken, switches the rider's agent off and starts the
 * tweens; EndRide undoes this, flips the floor and clears the zone's admissions. The rider handle
 * stored in the lift links the two halves and keeps a second ride from starting.
 */
#include "game/world/lift/ElevatorSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "game/world/lift/LiftHeights.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/INavAgent.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// Platform and rider tweens share this duration, so both arrive together.
constexpr float kRideSeconds = 1.0f;

// Null covers a dead entity, one without the component and an empty reference alike.
platform::navigation::INavAgent* AgentOf(platform::ecs::World* world, platform::ecs::PackedEntity handle) {
  const auto entity = platform::ecs::Unpack(world, handle);
  if (!entity) return nullptr;
  const NavMeshAgentRef* agent = world->GetPool<NavMeshAgentRef>().Find(*entity);
  return agent != nullptr ? agent->instance.Get() : nullptr;
}

// Runs from the tween engine when the rider has arrived, outside the system
// lists: every handle is tested again, since any of them may have died meanwhile.
void EndRide(platform::ecs::World* world, platform::ecs::PackedEntity lift, platform::ecs::PackedEntity zone,
             platform::ecs::PackedEntity rider) {
  // The agent comes back on even if the lift or the zone died during the ride.
  if (platform::navigation::INavAgent* agent = AgentOf(world, rider)) agent->SetAgentEnabled(true);
  if (const auto entity = platform::ecs::Unpack(world, lift)) {
    if (Elevator* elevator = world->GetPool<Elevator>().Find(*entity)) {
      // Clearing the handle frees the lift. The floor flips only now, so until arrival isUp still
      // names the floor the ride left.
      elevator->movedCharacterPackedEntity = {};
      elevator->isUp = !elevator->isUp;
    }
  }
  // Removing the whole component drops the other admitted entities too and takes the zone out of
  // the filter Tick walks.
  if (const auto entity = platform::ecs::Unpack(world, zone)) world->GetPool<CanInteract>().Del(*entity);
}

}  // namespace

const platform::Registered ElevatorSystem::registration_ =
    platform::Reflect<ElevatorSystem>("ElevatorSystem").Base<brevix::BXECSSystem>().Register();

void ElevatorSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  world_ = &systems.GetWorld();
  zones_ = &world_->Filter<ElevatorMoving, CanInteract>().End();
  elevatorPool_ = &world_->GetPool<Elevator>();
  movingPool_ = &world_->GetPool<ElevatorMoving>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  interactPool_ = &world_->GetPool<CanInteract>();
  agentPool_ = &world_->GetPool<NavMeshAgentRef>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  builtPool_ = &world_->GetPool<IsBuildingEvent>();
}

void ElevatorSystem::Tick(platform::ecs::Systems& /*systems*/) {
  platform::Tweens* tweens = tweens_;
  if (tweens == nullptr) return;
  for (const platform::ecs::Entity zone : *zones_) {
    platform::ecs::PackedEntity liftHandle;
    Elevator* lift = BuiltLift(movingPool_->Get(zone), liftHandle);
    // Only a live rider blocks the lift; a handle whose entity has died does not hold it forever.
    if (lift == nullptr || platform::ecs::IsAlive(world_, lift->movedCharacterPackedEntity)) continue;
    const platform::ecs::PackedEntity rider = FirstRider(interactPool_->Get(zone));
    if (platform::ecs::IsAlive(world_, rider)) Ride(*tweens, zone, liftHandle, *lift, rider);
  }
}

// The handle is written only once the building checks pass, and the result can still be null if
// the entity has no Elevator.
Elevator* ElevatorSystem::BuiltLift(const ElevatorMoving& moving, platform::ecs::PackedEntity& lift) const {
  const platform::GameObject* object = moving.elevatorObject.Get();
  platform::ecs::Entity entity{};
  if (object == nullptr || !brevix::BXEntityMappingService::GetEntity(*object, world_, entity)) return nullptr;
  const UpgradableBuilding* building = buildingPool_->Find(entity);
  if (building == nullptr || building->currentLevel < 1 || !builtPool_->Has(entity)) return nullptr;
  lift = world_->PackEntity(entity);
  return elevatorPool_->Find(entity);
}

platform::ecs::PackedEntity ElevatorSystem::FirstRider(const CanInteract& admitted) const {
  for (const platform::ecs::PackedEntity handle : admitted.InteractingPackedEntity) {
    const auto entity = platform::ecs::Unpack(world_, handle);
    if (!entity) continue;
    const NavMeshAgentRef* agent = agentPool_->Find(*entity);
    const brevix::TransformRef* transform = transformPool_->Find(*entity);
    // Ride dereferences the agent and the transform without testing them, so both must be proven
    // here.
    if (agent != nullptr && agent->instance.Get() != nullptr && transform != nullptr &&
        transform->instance.Get() != nullptr) {
      return handle;
    }
  }
  return {};
}

void ElevatorSystem::Ride(platform::Tweens& tweens, platform::ecs::Entity zone, platform::ecs::PackedEntity liftHandle,
                          Elevator& lift, platform::ecs::PackedEntity riderHandle) {
  LiftStop stop;
  // The stop is settled before anything changes, so a lift without the needed marker leaves the
  // rider's agent on and stays free.
  if (!NextStop(lift, stop)) return;
  const platform::ecs::Entity rider = *platform::ecs::Unpack(world_, riderHandle);
  platform::Transform& riderTransform = *transformPool_->Get(rider).instance.Get();
  lift.movedCharacterPackedEntity = riderHandle;
  // With the agent off, navigation does not compete with the tween for the rider's position.
  agentPool_->Get(rider).instance.Get()->SetAgentEnabled(false);
  // A lift without a platform object still carries its rider, who then keeps their own x and z.
  if (platform::GameObject* platformObject = lift.elevatorGraphic.Get()) {
    tweens.MoveY(platformObject->GetTransform(), stop.platform, kRideSeconds);
  }
  platform::ecs::World* world = world_;
  // The callback captures handles rather than component references, which could go stale before
  // the ride ends.
  const platform::ecs::PackedEntity zoneHandle = world_->PackEntity(zone);
  // The rider rides on the deck: set down at its own place, a rider who boarded from the
  // plateau's edge would come down inside the cliff's foot, where no path leads out.
  platform::Vec3 end = riderTransform.Position();
  if (const platform::GameObject* platformObject = lift.elevatorGraphic.Get()) {
    // With the deck at x 4, z 7, a rider boarding at x 5, z 9 slides to 4 and 7 while changing
    // height.
    end.x = platformObject->GetTransform().Position().x;
    end.z = platformObject->GetTransform().Position().z;
  }
  end.y = stop.rider;
  tweens.Move(riderTransform, end, kRideSeconds).OnComplete([world, liftHandle, zoneHandle, riderHandle] {
    EndRide(world, liftHandle, zoneHandle, riderHandle);
  });
}

}  // namespace game
