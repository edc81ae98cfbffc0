/*
 * Switches a zone's two graphics by building level and turns the presence of CanInteract into a
 * one-time broadcast. The eventSent flag lives in the zone's component and spans the visit: it is
 * set before the broadcast and cleared when CanInteract is gone.
 */
#include "game/world/interaction/InteractionZoneSendEventSystem.h"

#include "platform/core/GameObject.h"

namespace game {

namespace {

// Calls SetActive only on a real change, as Tick asks for the same state each frame.
void SetShown(const platform::ObjRef<platform::GameObject>& object, bool shown) {
  platform::GameObject* live = object.Get();
  if (live != nullptr && live->ActiveSelf() != shown) live->SetActive(shown);
}

}  // namespace

const platform::Registered InteractionZoneSendEventSystem::registration_ =
    platform::Reflect<InteractionZoneSendEventSystem>("InteractionZoneSendEventSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void InteractionZoneSendEventSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  events_ = container.Resolve<brevix::IBXEventsService>();
  zones_ = &world_->Filter<InteractionZoneSendEvent, UpgradableBuilding, InteractionZoneGraphic>().End();
  sendEventPool_ = &world_->GetPool<InteractionZoneSendEvent>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  graphicPool_ = &world_->GetPool<InteractionZoneGraphic>();
  canInteractPool_ = &world_->GetPool<CanInteract>();
}

void InteractionZoneSendEventSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity zone : *zones_) {
    InteractionZoneSendEvent& sendEvent = sendEventPool_->Get(zone);
    if (buildingPool_->Get(zone).currentLevel < 1) {
      SetShown(sendEvent.eventInteractionZoneGraphic, false);
      continue;
    }
    SetShown(sendEvent.eventInteractionZoneGraphic, true);
    SetShown(graphicPool_->Get(zone).interactionZoneObject, false);

    const CanInteract* interact = canInteractPool_->Find(zone);
    if (interact == nullptr) {
      // InteractionZoneSystem deletes CanInteract with the last member, so its absence ends the
      // visit. An entity joining an occupied zone causes no new broadcast.
      sendEvent.eventSent = false;
      continue;
    }
    if (sendEvent.eventSent) continue;
    // Counted first: a listener may change the zone's members while it is called.
    int alive = 0;
    for (const platform::ecs::PackedEntity handle : interact->InteractingPackedEntity) {
      alive += platform::ecs::IsAlive(world_, handle) ? 1 : 0;
    }
    // Leaves eventSent false, so a living member who joins later can still set off the event.
    if (alive == 0) continue;
    // The flag is set and the event copied first, so nothing is read from the component once
    // listeners run. Three living members give three broadcasts.
    sendEvent.eventSent = true;
    const brevix::BXEvent event = sendEvent.bxEvent;
    for (int i = 0; i < alive && events_ != nullptr; ++i) events_->Broadcast(event);
  }
}

}  // namespace game
