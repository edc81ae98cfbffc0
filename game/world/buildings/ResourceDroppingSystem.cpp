/*
 * Throws spawned payment items at their building and books the payment when they land. Throw
 * follows the item to its character, the character's request and the building, starts a jump tween
 * and gives it a PayInTokenLanding to run on completion. The landing carries its own handles and
 * service pointers and looks the request and the building up again, since either may have changed
 * during the flight. It then pays through PayInLanding, takes the units from the wallet in
 * MoveUnits, marks the building for saving, ends the request and puts the item away.
 */
#include "game/world/buildings/ResourceDroppingSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "game/services/EconomyJournal.h"
#include "game/world/buildings/PayInBatch.h"
#include "game/world/buildings/UpgradeRules.h"
#include "game/world/components/HasID.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

constexpr float kThrowPower = 2.0f;
constexpr int kThrowJumps = 1;
constexpr float kThrowDuration = 0.2f;

// Back to its pool; an object the pools did not make is destroyed instead, never left lying at the drop point.
void PutAway(brevix::IBXPoolsService* pools, platform::GameObject* object) {
  if (object == nullptr) return;
  if (pools != nullptr && pools->Despawn(object)) return;
  object->GetEngine().Destroy(*object);
}

// The transform reference comes first; if it is missing or empty, the scene object's transform is
// used. Null means there is no place to throw at.
const platform::Transform* TransformOf(platform::ecs::World& world, platform::ecs::Entity entity) {
  if (const brevix::TransformRef* ref = world.GetPool<brevix::TransformRef>().Find(entity)) {
    if (const platform::Transform* transform = ref->instance.Get()) return transform;
  }
  if (const brevix::SceneObjectRef* ref = world.GetPool<brevix::SceneObjectRef>().Find(entity)) {
    if (const platform::GameObject* object = ref->instance.Get()) return &object->GetTransform();
  }
  return nullptr;
}

}  // namespace

void PayInTokenLanding::operator()() const {
  // With no living world there is no request to end and nothing to pay, but the item must still be
  // put away.
  if (world == nullptr || !world->IsAlive()) {
    PutAway(pools, itemObject.Get());
    return;
  }
  const auto characterEntity = platform::ecs::Unpack(world, character);
  auto& droppingPool = world->GetPool<IsDropping>();
  const IsDropping* request = characterEntity ? droppingPool.Find(*characterEntity) : nullptr;
  const auto buildingEntity = platform::ecs::Unpack(world, building);
  UpgradableBuilding* target = buildingEntity ? world->GetPool<UpgradableBuilding>().Find(*buildingEntity) : nullptr;
  // The request may have been made anew for another building while this token flew; only its own one pays.
  if (request != nullptr && target != nullptr && request->dropTargetPackedEntity == building) {
    const platform::ecs::Entity entity = *buildingEntity;
    int units = 0;
    // Whether the building takes payment is judged at landing, not at the throw, because it may
    // have stopped doing so while the item was in the air. Such an item lands without moving any
    // units.
    const bool open = world->GetPool<IsLoaded>().Has(entity) &&
                      IsOpenForPayment(*target, world->GetPool<StationWheel>().Has(entity),
                                       world->GetPool<EnergyLimit>().Find(entity),
                                       player != nullptr ? player->GetCurrentEnergyCount() : 0);
    if (open && resources != nullptr) {
      // When this returns, the units are already in the building's paid counts, so MoveUnits must
      // take exactly the same number from the wallet.
      units = PayInLanding(*target, world->GetPool<CanInteract>().Find(entity), request->resourceTag,
                           resources->GetResourceCount(request->resourceTag));
      if (units != 0) MoveUnits(entity, *target, request->resourceTag, units);
    }
    // The building is marked even when the landing moved nothing; the test keeps the mark from
    // being added twice.
    auto& needSave = world->GetPool<NeedSave>();
    if (!needSave.Has(entity)) needSave.Add(entity);
  }
  // The request ends even if the building has vanished. Left in place, it would still be flagged
  // as spawned, and CharacterDropResourceSystem would make no further item for this character. A
  // request that now names another building is left for that building's own item.
  if (request != nullptr && request->dropTargetPackedEntity == building) {
    droppingPool.Del(*characterEntity);
  }
  PutAway(pools, itemObject.Get());
}

void PayInTokenLanding::MoveUnits(platform::ecs::Entity building, const UpgradableBuilding& paidInto,
                                  const brevix::BXTag& tag, int units) const {
  const HasID* id = world->GetPool<HasID>().Find(building);
  // The level written to the journal is the one the building has now, not the one being paid for.
  // A building without an id is entered as 0.
  economy_journal::Paid(tag, units, id != nullptr ? id->id : 0, paidInto.currentLevel);
  // Without both save services and an id there is no building record to write here, so just the
  // wallet changes.
  if (save == nullptr || saveController == nullptr || id == nullptr) {
    resources->AddResource(tag, -units);
    return;
  }
  // The wallet and the building's record change in one group so that they agree: if 4 units move,
  // the wallet loses 4 and the record already includes them. The lambda captures by reference, so
  // it has to run before this method returns.
  save->WriteTogether([&] {
    resources->AddResource(tag, -units);
    saveController->SetUpgradableBuilding(id->id, paidInto);
  });
}

const platform::Registered ResourceDroppingSystem::registration_ =
    platform::Reflect<ResourceDroppingSystem>("ResourceDroppingSystem").Base<brevix::BXECSSystem>().Register();

void ResourceDroppingSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  resources_ = container.Resolve<CraftResourcesService>();
  player_ = container.Resolve<PlayerService>();
  save_ = container.Resolve<SaveService>();
  saveController_ = container.Resolve<SaveControllerService>();
  // The exclusion keeps an item from being thrown twice, as both ways out of Throw add
  // InventoryResourceDropInProgress.
  items_ = &world_->Filter<CraftResource, Spawned, InventoryResourceDropStarted>()
                .Exc<InventoryResourceDropInProgress>()
                .End();
  resourcePool_ = &world_->GetPool<CraftResource>();
  startedPool_ = &world_->GetPool<InventoryResourceDropStarted>();
  inProgressPool_ = &world_->GetPool<InventoryResourceDropInProgress>();
  droppingPool_ = &world_->GetPool<IsDropping>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  sceneObjectPool_ = &world_->GetPool<brevix::SceneObjectRef>();
}

void ResourceDroppingSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity item : *items_) Throw(item);
}

void ResourceDroppingSystem::Throw(platform::ecs::Entity item) {
  const brevix::SceneObjectRef* sceneObject = sceneObjectPool_->Find(item);
  platform::GameObject* itemObject = sceneObject != nullptr ? sceneObject->instance.Get() : nullptr;
  const platform::ecs::PackedEntity characterHandle = startedPool_->Get(item).characterPackedEntity;
  const auto character = platform::ecs::Unpack(world_, characterHandle);
  const IsDropping* request = character ? droppingPool_->Find(*character) : nullptr;
  const auto building = request != nullptr ? platform::ecs::Unpack(world_, request->dropTargetPackedEntity)
                                           : std::optional<platform::ecs::Entity>{};
  platform::Transform* itemTransform = itemObject != nullptr ? &itemObject->GetTransform() : nullptr;
  const platform::Transform* target = building ? TransformOf(*world_, *building) : nullptr;
  platform::Tweens* tweens = tweens_;
  // A throw that cannot start must still end cleanly for the character: its request is removed, so
  // that it does not block later payments, and the item is put away unpaid.
  if (request == nullptr || target == nullptr || itemTransform == nullptr || tweens == nullptr) {
    if (request != nullptr) droppingPool_->Del(*character);
    // Marked before the item is put away, while its entity is known to exist.
    inProgressPool_->Add(item);
    PutAway(pools_, itemObject);
    return;
  }

  CraftResource& resource = resourcePool_->Get(item);
  // A tween left over from an earlier movement is stopped first, or two would move the same
  // transform.
  tweens->Kill(resource.moveTween, false);
  // The building is fixed here as the request's current target, and the landing compares the
  // request with it to tell whether it is still the one this item was thrown for. Handles stand in
  // for the character and the building, as either may be gone by then.
  PayInTokenLanding landing{world_,     characterHandle, request->dropTargetPackedEntity,
                            itemObject, resources_,      player_,
                            pools_,     save_,           saveController_};
  // The end point is the building's position at this moment. The tween is kept in the item's
  // component so that a later movement can stop it.
  resource.moveTween =
      tweens->Jump(*itemTransform, target->Position(), kThrowPower, kThrowJumps, kThrowDuration).OnComplete(landing);
  inProgressPool_->Add(item);
}

}  // namespace game
