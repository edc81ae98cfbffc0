/*
 * Moves landed items from the ground into the player's resources. Tick totals the units already in
 * flight, then PickOrHop decides per item: Hop when the backpack is full, otherwise Take, which
 * parents the item to the character and starts a short flight. The flight's callback leads to
 * Arrive, which credits the resource, broadcasts the task event and removes the item. The items of
 * one tick share unitsInFlight_, so a pick is seen by the checks after it. Setup must run first;
 * the services it resolves may be null and are checked before use.
 */
#include "game/world/resources/PickCraftResourceSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "game/data/GameEvents.h"
#include "game/services/EconomyJournal.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/Spawned.h"
#include "game/world/removal/ReturnOrDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/tween/Tweens.h"

namespace game {

const platform::Registered PickCraftResourceSystem::registration_ =
    platform::Reflect<PickCraftResourceSystem>("PickCraftResourceSystem").Base<brevix::BXECSSystem>().Register();

void PickCraftResourceSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  events_ = container.Resolve<brevix::IBXEventsService>();
  craftResources_ = container.Resolve<CraftResourcesService>();
  player_ = container.Resolve<PlayerService>();
  vibrations_ = container.Resolve<VibrationsService>();
  // Adding CraftResourcePicked in Take moves an item from this filter to flying_, so an item in
  // flight can't be picked a second time.
  items_ =
      &world_->Filter<CraftResource, brevix::TransformRef, brevix::SceneObjectRef, brevix::TagRef, CraftResourceReady>()
           .Exc<CraftResourcePicked, InventoryResourceDropStarted, InventoryResourceDropInProgress>()
           .End();
  labels_ = &world_->Filter<ResourceLabel, Spawned>().Exc<Destroy>().End();
  flying_ = &world_->Filter<CraftResource, brevix::TagRef, CraftResourcePicked>().End();
  resourcePool_ = &world_->GetPool<CraftResource>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  tagPool_ = &world_->GetPool<brevix::TagRef>();
  interactPool_ = &world_->GetPool<CanInteract>();
  pickedPool_ = &world_->GetPool<CraftResourcePicked>();
  spawnLabelPool_ = &world_->GetPool<game::SpawnResourceLabel>();
  labelPool_ = &world_->GetPool<ResourceLabel>();
  destroyPool_ = &world_->GetPool<Destroy>();
}

void PickCraftResourceSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Recounted from the components on each tick, so items that arrived or vanished in flight leave
  // no stale units behind.
  unitsInFlight_ = BackpackUnitsInFlight();
  for (const platform::ecs::Entity entity : *items_) PickOrHop(entity);
}

bool PickCraftResourceSystem::IsLimitReached(const brevix::BXTag& tag) const {
  if (player_ == nullptr || !player_->HasTagInBackpack(tag)) return false;
  return player_->GetCurrentBackpackItemsCount() >= player_->GetCurrentBackpackCapacity();
}

bool PickCraftResourceSystem::IsLimitReachedWithFlights(const brevix::BXTag& tag) const {
  if (player_ == nullptr || !player_->HasTagInBackpack(tag)) return false;
  // With a capacity of 20, 15 units stored and 5 in flight, the test is 20 >= 20 and the backpack
  // counts as full; with 4 in flight it still has room. The value of the item being judged is not
  // part of the sum.
  return player_->GetCurrentBackpackItemsCount() + unitsInFlight_ >= player_->GetCurrentBackpackCapacity();
}

platform::ecs::Entity PickCraftResourceSystem::FindResourceLabel(const brevix::BXTag& tag) const {
  for (const platform::ecs::Entity label : *labels_) {
    if (labelPool_->Get(label).resourceTag == tag) return label;
  }
  return -1;
}

int PickCraftResourceSystem::BackpackUnitsInFlight() const {
  int units = 0;
  for (const platform::ecs::Entity entity : *flying_) units += BackpackUnits(entity);
  return units;
}

int PickCraftResourceSystem::BackpackUnits(platform::ecs::Entity entity) const {
  if (player_ == nullptr) return 0;
  int units = 0;
  const int value = resourcePool_->Get(entity).resourceValue;
  for (const brevix::BXTag& tag : tagPool_->Get(entity).tags) {
    // The value counts once per tag the backpack carries: an item worth 3 with two such tags adds
    // 6. Arrive credits per tag in the same way, so the two must change together.
    if (player_->HasTagInBackpack(tag)) units += value;
  }
  return units;
}

platform::Transform* PickCraftResourceSystem::TransformOf(platform::ecs::Entity entity) const {
  const brevix::TransformRef* transform = transformPool_->Find(entity);
  return transform != nullptr ? transform->instance.Get() : nullptr;
}

void PickCraftResourceSystem::PickOrHop(platform::ecs::Entity entity) {
  const std::vector<brevix::BXTag>& tags = tagPool_->Get(entity).tags;
  if (tags.empty()) return;
  // The first tag alone decides between taking and hopping; the other tags are checked only in
  // Arrive.
  const bool full = IsLimitReachedWithFlights(tags.front());
  const CanInteract* interact = interactPool_->Find(entity);
  if (interact == nullptr) return;
  platform::Transform* transform = TransformOf(entity);
  if (transform == nullptr) return;
  CraftResource& resource = resourcePool_->Get(entity);
  if (full) {
    // The flag stays up until the hop's callback lowers it, so a waiting item starts one hop after
    // another and not a new one each frame.
    if (!interact->InteractingPackedEntity.Empty() && !resource.limitJumpLaunched) Hop(entity, resource, *transform);
    return;
  }
  // The first handle that still leads to an entity with a live transform takes the item. Stale
  // handles are skipped, and if none is left the item stays for a later tick.
  for (const platform::ecs::PackedEntity handle : interact->InteractingPackedEntity) {
    const auto taker = platform::ecs::Unpack(world_, handle);
    if (!taker) continue;
    platform::Transform* takerTransform = TransformOf(*taker);
    if (takerTransform == nullptr) continue;
    Take(entity, resource, *transform, *takerTransform);
    return;
  }
}

void PickCraftResourceSystem::Hop(platform::ecs::Entity entity, CraftResource& resource,
                                  platform::Transform& transform) {
  platform::Tweens* tweens = tweens_;
  if (tweens == nullptr) return;
  // The item is put back to its initial height and the jump ends where it starts, so repeated hops
  // do not drift, even if the previous one was cut short in the air.
  _finalPosition = transform.Position();
  _finalPosition.y = transformPool_->Get(entity).InitialPosition.y;
  transform.SetPosition(_finalPosition);
  // The old hop is completed before the flag is raised: its completion lowers the flag.
  tweens->Kill(resource.limitJumpTween, true);
  resource.limitJumpLaunched = true;
  const platform::ecs::PackedEntityWithWorld item = world_->PackEntityWithWorld(entity);
  resource.limitJumpTween = tweens->Jump(transform, _finalPosition, kHopPower, 1, kHopDuration).OnComplete([item] {
    // The callback does not keep the resource reference: by the time the hop ends the entity or
    // its component may be gone, so both are looked up again.
    if (const auto landed = item.Unpack()) {
      if (CraftResource* hopped = item.world->GetPool<CraftResource>().Find(*landed)) hopped->limitJumpLaunched = false;
    }
  });
}

void PickCraftResourceSystem::Take(platform::ecs::Entity entity, CraftResource& resource,
                                   platform::Transform& transform, platform::Transform& taker) {
  // Parenting comes before the flight because the flight runs in local space: a move to local zero
  // ends at the character's own origin even while the character walks.
  transform.GetGameObject().SetParent(&taker.GetGameObject(), true);
  if (spawnLabelPool_->Has(entity)) SpawnResourceLabel(entity, taker, tagPool_->Get(entity).tags);
  if (vibrations_ != nullptr) vibrations_->PlayVibro(platform::HapticPreset::SoftImpact, kPickVibrationGap);
  // The item is on its way in: its ground timer no longer applies, or it would vanish uncounted in flight.
  destroyPool_->Del(entity);
  if (platform::Tweens* tweens = tweens_) {
    // Both earlier tweens are stopped without completing, so neither keeps moving the transform
    // against the flight.
    tweens->Kill(resource.limitJumpTween, false);
    tweens->Kill(resource.moveTween, false);
    const platform::ecs::PackedEntityWithWorld item = world_->PackEntityWithWorld(entity);
    // The system is held through an ObjRef, so a flight that outlasts it finds null and does
    // nothing.
    const platform::ObjRef<PickCraftResourceSystem> self(this);
    resource.moveTween = tweens->LocalMove(transform, platform::Vec3{0.0f}, kFlightDuration).OnComplete([self, item] {
      if (PickCraftResourceSystem* system = self.Get()) system->Arrive(item);
    });
  }
  pickedPool_->Add(entity);
  // The total made at the start of the tick lacks this pick. Without raising it here, several
  // items judged in one tick would see the same free room.
  unitsInFlight_ += BackpackUnits(entity);
}

void PickCraftResourceSystem::SpawnResourceLabel(platform::ecs::Entity entity,
                                                 platform::Transform& interactingTransform,
                                                 std::span<const brevix::BXTag> craftResourceTags) {
  if (craftResourceTags.empty()) return;
  const brevix::BXTag& tag = craftResourceTags.front();
  const int value = resourcePool_->Get(entity).resourceValue;
  const platform::ecs::Entity live = FindResourceLabel(tag);
  if (live >= 0) {
    ResourceLabel& label = labelPool_->Get(live);
    // A live label is reused: one showing +3 that meets an item worth 2 goes to +5, and its
    // waiting time starts over.
    label.resourceCount += value;
    label.timer = label.waitTimer;
    return;
  }
  if (pools_ == nullptr) return;
  // The count is taken before the new label exists: the first one floats at 5 + 2 * 0 = 5 above
  // the character, and with two already live the next sits at 5 + 2 * 2 = 9.
  const float height = kLabelBaseHeight + kLabelSpacing * static_cast<float>(labels_->Count());
  brevix::BXPrefabSpawnSettings settings;
  settings.Position = interactingTransform.Position() + height * platform::kUp;
  platform::GameObject* object = nullptr;
  // A failed spawn costs only the label; Take carries on and the item is still collected.
  if (!pools_->Spawn(spawnLabelPool_->Get(entity).labelTemplate, settings, object) || object == nullptr) return;
  platform::ecs::Entity labelEntity = 0;
  if (!brevix::BXEntityMappingService::GetEntity(*object, world_, labelEntity)) return;
  ResourceLabel* label = labelPool_->Find(labelEntity);
  if (label == nullptr) return;
  label->resourceTag = tag;
  label->targetTransform = interactingTransform.GetGameObject();
  label->resourceCount = value;
  label->timer = label->waitTimer;
  label->yOffset = height;
}

void PickCraftResourceSystem::Arrive(platform::ecs::PackedEntityWithWorld item) {
  const auto entity = item.Unpack();
  // The handle carries its own world, while the pools used below belong to world_, so an entity of
  // another world must not be looked up in them.
  if (!entity || item.world != world_) return;
  if (resourcePool_->Has(*entity) && tagPool_->Has(*entity)) {
    const int value = resourcePool_->Get(*entity).resourceValue;
    for (const brevix::BXTag& tag : tagPool_->Get(*entity).tags) {
      // Judged by the stored counts alone, since unitsInFlight_ may still include this very item.
      // A full kind is skipped while the item's other tags are still credited.
      if (IsLimitReached(tag)) continue;
      if (craftResources_ != nullptr) {
        economy_journal::Picked(tag, value);
        craftResources_->AddResource(tag, value);
      }
      if (events_ != nullptr) GameEvents::GameTask_UpdateCollectResourceTask.Broadcast(*events_, tag, value);
    }
  }
  // An item no pool made would otherwise ride on the character for ever.
  ReturnOrDestroy(*world_, pools_, *entity);
}

}  // namespace game
