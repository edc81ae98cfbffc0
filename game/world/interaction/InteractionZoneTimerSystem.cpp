/*
 * Counts the pending timers down in Tick and, for each one that runs out, puts the waiting entity
 * into the zone's CanInteract and then deletes the timer entity. Setup has to run first, as it
 * builds the timer view Tick walks.
 */
#include "game/world/interaction/InteractionZoneTimerSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered InteractionZoneTimerSystem::registration_ =
    platform::Reflect<InteractionZoneTimerSystem>("InteractionZoneTimerSystem").Base<brevix::BXECSSystem>().Register();

void InteractionZoneTimerSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "InteractionZoneTimerSystem");
  world_ = &systems.GetWorld();
  timers_.emplace(*world_);
  canInteractPool_ = &world_->GetPool<CanInteract>();
}

void InteractionZoneTimerSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float step = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : timers_->Filter()) {
    InteractionZoneTimer& timer = timers_->Pool().Get(entity);
    timer.Timer -= step;
    // A timer at exactly zero is due: a delay of 0.5 with steps of 0.25 admits in the second tick.
    if (timer.Timer > 0.0f) continue;
    Admit(timer);
    // Cancelling comes last, because Admit still reads the component that goes with this entity.
    timers_->Cancel(entity);
  }
}

void InteractionZoneTimerSystem::Admit(const InteractionZoneTimer& timer) {
  const auto zone = platform::ecs::Unpack(world_, timer.InteractionZonePackedEntity);
  // A zone that died during the delay admits nobody, yet Tick still removes its timer.
  if (!zone) return;
  if (CanInteract* interact = canInteractPool_->Find(*zone)) {
    interact->InteractingPackedEntity.Add(timer.InteractingPackedEntity);
    return;
  }
  CanInteract& created = canInteractPool_->Add(*zone);
  created.InteractingPackedEntity.Add(timer.InteractingPackedEntity);
  created.InteractionValue = 0;
}

}  // namespace game
