/*
 * Builds the physics-step systems that the zone tests run on, with a scripted feed in front in
 * place of real triggers. Step queues one batch of events and drives the engine until the feed has
 * ticked once more; the feed turns the batch into trigger components, which the zone system then
 * reads. StateOf works out a pair's state from the zone's CanInteract and the running timers, so
 * call it after Step has returned.
 */
#include "InteractionZoneTestSupport.h"

namespace game::world_test {

const brevix::BXTag ZoneFixture::kPlayerTag("185b570c-2a4d-423c-a690-a3ef3486b6f1", "Player/Player");
const brevix::BXTag ZoneFixture::kItemTag("0a0a0a0a-0000-4000-8000-0000000000b1", "Resource/Wood");

void TriggerFeed::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
}

void TriggerFeed::Tick(platform::ecs::Systems& /*systems*/) {
  // Counted even when nothing is queued, because Step waits for this number to rise.
  ++steps_;
  for (Entry& entry : queued_) {
    // An empty list adds no component, so a step without events leaves the zone untouched. That
    // also lets tests step with a zone they have already deleted.
    if (!entry.events.enter.empty()) {
      auto& set = world_->GetPool<brevix::BXTrigger3D_Enter>().GetOrAdd(entry.zone).Other;
      for (const auto handle : entry.events.enter) set.Add(handle);
    }
    if (!entry.events.stay.empty()) {
      auto& set = world_->GetPool<brevix::BXTrigger3D_Stay>().GetOrAdd(entry.zone).Other;
      for (const auto handle : entry.events.stay) set.Add(handle);
    }
    if (!entry.events.exit.empty()) {
      auto& set = world_->GetPool<brevix::BXTrigger3D_Exit>().GetOrAdd(entry.zone).Other;
      for (const auto handle : entry.events.exit) set.Add(handle);
    }
  }
  // A batch lasts for one tick; a stay that should go on must be queued again for each step.
  queued_.clear();
}

ZoneFixture::ZoneFixture() {
  std::vector<std::unique_ptr<platform::ecs::ISystem>> systems;
  auto feed = std::make_unique<TriggerFeed>();
  // The list takes ownership of the systems below. The raw pointers are taken before the move and
  // stay valid as long as the list keeps the objects.
  feed_ = feed.get();
  systems.push_back(std::move(feed));
  // Timers run before zones, so a timer that the zone system starts is first counted down in the
  // following step.
  systems.push_back(std::make_unique<InteractionZoneTimerSystem>());
  auto zones = std::make_unique<InteractionZoneSystem>();
  zones_ = zones.get();
  systems.push_back(std::move(zones));
  // Last in the list, after the zone system has read this step's trigger components.
  systems.push_back(std::make_unique<brevix::BXPhysics3DCleanSystem>());
  AddList(ListStage::PhysicsStep, std::move(systems));
}

platform::ecs::Entity ZoneFixture::MakeZone(float delay, bool movingInteraction, std::vector<brevix::BXTag> tags) {
  const platform::ecs::Entity zone = NewEntity();
  InteractionZone& settings = World().GetPool<InteractionZone>().Add(zone);
  settings.canInteractTags = std::move(tags);
  settings.delayToCanInteract = delay;
  settings.movingInteraction = movingInteraction;
  return zone;
}

platform::ecs::Entity ZoneFixture::MakeWalker(const std::vector<brevix::BXTag>* tags) {
  const platform::ecs::Entity entity = NewEntity();
  // Null gives an entity without TagRef, while an empty list gives a TagRef with no tags; zones
  // treat the two differently.
  if (tags != nullptr) World().GetPool<brevix::TagRef>().Add(entity).tags = *tags;
  return entity;
}

platform::ecs::Entity ZoneFixture::MakePlayer() {
  const std::vector<brevix::BXTag> tags{kPlayerTag};
  return MakeWalker(&tags);
}

void ZoneFixture::Step(platform::ecs::Entity zone, TriggerEvents events) {
  feed_->Queue(zone, std::move(events));
  // A frame of 1/64 s, about 0.0156, is shorter than a physics step of 0.02, so an engine step can
  // pass without a tick. The loop goes on until the queued batch has been delivered.
  const int target = feed_->Steps() + 1;
  while (feed_->Steps() < target) engine.Step();
}

void ZoneFixture::SetMoving(platform::ecs::Entity entity, bool moving) {
  auto& pool = World().GetPool<IsMoving>();
  if (moving && !pool.Has(entity)) pool.Add(entity);
  if (!moving) pool.Del(entity);
}

ZoneFixture::State ZoneFixture::StateOf(platform::ecs::Entity zone, platform::ecs::Entity entity) {
  const CanInteract* interact = Interact(zone);
  const bool admitted = interact != nullptr && interact->InteractingPackedEntity.Contains(Pack(entity));
  const bool pending = zones_->HasTimerWithInteracting(Pack(zone), Pack(entity)).has_value();
  // Checked in the helper itself, so every state a test reads also proves that the two states
  // exclude each other.
  EXPECT_FALSE(admitted && pending) << "admitted and pending at once";
  return admitted ? State::Admitted : pending ? State::Pending : State::Outside;
}

}  // namespace game::world_test
