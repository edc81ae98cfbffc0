/*
 * Turns trigger events into pending admissions and withdrawals. Enter and Stay start a timer for a
 * pair of zone and entity, while Stay and Exit can cancel it or take the entity out of
 * CanInteract. Members are not added here: this code only reads that list, shrinks it and deletes
 * it when empty. Other systems read the component's presence as an occupied zone.
 */
#include "game/world/interaction/InteractionZoneSystem.h"

#include "framework/core/tags/HasTag.h"

namespace game {

using platform::ecs::Entity;
using platform::ecs::PackedEntity;

const platform::Registered InteractionZoneSystem::registration_ =
    platform::Reflect<InteractionZoneSystem>("InteractionZoneSystem").Base<brevix::BXECSSystem>().Register();

void InteractionZoneSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
  zones_ = &world_->Filter<InteractionZone>().End();
  timers_.emplace(*world_);
  zonePool_ = &world_->GetPool<InteractionZone>();
  canInteractPool_ = &world_->GetPool<CanInteract>();
  tagPool_ = &world_->GetPool<brevix::TagRef>();
  movingPool_ = &world_->GetPool<IsMoving>();
  enterPool_ = &world_->GetPool<brevix::BXTrigger3D_Enter>();
  stayPool_ = &world_->GetPool<brevix::BXTrigger3D_Stay>();
  exitPool_ = &world_->GetPool<brevix::BXTrigger3D_Exit>();
}

void InteractionZoneSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const Entity zone : *zones_) {
    const InteractionZone& settings = zonePool_->Get(zone);
    // Exit comes last, so an entity that enters and leaves in the same frame has its new timer
    // cancelled again.
    if (const auto* enter = enterPool_->Find(zone)) HandleEnter(zone, settings, *enter);
    if (const auto* stay = stayPool_->Find(zone)) HandleStay(zone, settings, *stay);
    if (const auto* exit = exitPool_->Find(zone)) HandleExit(zone, *exit);
  }
}

std::optional<Entity> InteractionZoneSystem::HasTimerWithInteracting(PackedEntity zone,
                                                                     PackedEntity interacting) const {
  return timers_->Find(zone, interacting);
}

void InteractionZoneSystem::HandleEnter(Entity zone, const InteractionZone& settings,
                                        const brevix::BXTrigger3D_Enter& events) {
  const PackedEntity zoneHandle = world_->PackEntity(zone);
  for (const PackedEntity handle : events.Other) {
    const auto entity = PassesTags(handle, settings);
    if (!entity) continue;
    // An entity that walks in is not lost: HandleStay starts its timer once it stands still.
    if (!settings.movingInteraction && movingPool_->Has(*entity)) continue;
    // Keeps a pair to one timer and a member from being admitted again, even if the handle is
    // listed twice.
    if (timers_->Find(zoneHandle, handle) || IsMember(zone, handle)) continue;
    timers_->Start(zoneHandle, handle, settings.delayToCanInteract);
  }
}

void InteractionZoneSystem::HandleStay(Entity zone, const InteractionZone& settings,
                                       const brevix::BXTrigger3D_Stay& events) {
  const PackedEntity zoneHandle = world_->PackEntity(zone);
  for (const PackedEntity handle : events.Other) {
    const auto entity = PassesTags(handle, settings);
    if (!entity) continue;
    const bool member = IsMember(zone, handle);
    const auto timer = timers_->Find(zoneHandle, handle);
    if (settings.movingInteraction || !movingPool_->Has(*entity)) {
      // Starts the full delay again for an entity that was dropped while it moved.
      if (!member && !timer) timers_->Start(zoneHandle, handle, settings.delayToCanInteract);
      continue;
    }
    // Moving costs both membership and waiting time where the zone forbids it: with a delay of 2
    // seconds, a step after 1.5 means waiting the full 2 again.
    if (member) RemoveMember(zone, handle);
    if (timer) timers_->Cancel(*timer);
  }
}

void InteractionZoneSystem::HandleExit(Entity zone, const brevix::BXTrigger3D_Exit& events) {
  // No tag or life test here: an entity that died inside the zone must still leave it, or the
  // zone would stay occupied for ever.
  const PackedEntity zoneHandle = world_->PackEntity(zone);
  for (const PackedEntity handle : events.Other) {
    // The entity may be a member, still waiting, or neither, so both are tried; each does nothing
    // when it finds no match.
    RemoveMember(zone, handle);
    CancelTimer(zoneHandle, handle);
  }
}

// Returns the unpacked entity so that callers need no second life test. HandleStay skips whatever
// fails here, so a member whose tags stop matching stays a member until it exits.
std::optional<Entity> InteractionZoneSystem::PassesTags(PackedEntity handle, const InteractionZone& settings) const {
  const auto entity = platform::ecs::Unpack(world_, handle);
  if (!entity) return std::nullopt;
  const brevix::TagRef* tags = tagPool_->Find(*entity);
  if (tags == nullptr || !brevix::BXExtensions::HasTag(tags->tags, settings.canInteractTags)) return std::nullopt;
  return entity;
}

// A zone without CanInteract has no members, so a missing component is a normal answer.
bool InteractionZoneSystem::IsMember(Entity zone, PackedEntity handle) const {
  const CanInteract* interact = canInteractPool_->Find(zone);
  return interact != nullptr && interact->InteractingPackedEntity.Contains(handle);
}

void InteractionZoneSystem::RemoveMember(Entity zone, PackedEntity handle) {
  CanInteract* interact = canInteractPool_->Find(zone);
  if (interact == nullptr || !interact->InteractingPackedEntity.Remove(handle)) return;
  // An empty list must not stay behind: InteractionZoneGraphicSystem would not shrink the marker
  // and InteractionZoneSendEventSystem would not reset its flag. The interact pointer must not be
  // used after the deletion.
  if (interact->InteractingPackedEntity.Empty()) canInteractPool_->Del(zone);
}

void InteractionZoneSystem::CancelTimer(PackedEntity zone, PackedEntity handle) {
  if (const auto timer = timers_->Find(zone, handle)) timers_->Cancel(*timer);
}

}  // namespace game
