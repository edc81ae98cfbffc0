/*
 * Chooses what each interacting character pays next. Tick visits the loaded buildings that have
 * CanInteract, Mark finds the first price entry that is both owed and held, and RequestPayment
 * puts an IsDropping request with that tag and building on the characters listed there. The
 * request doubles as a lock: a character who carries one is passed over until it is removed.
 */
#include "game/world/buildings/UpgradableBuildingMarkCharacterDropResourceSystem.h"

#include "game/world/buildings/UpgradeRules.h"

namespace game {

const platform::Registered UpgradableBuildingMarkCharacterDropResourceSystem::registration_ =
    platform::Reflect<UpgradableBuildingMarkCharacterDropResourceSystem>(
        "UpgradableBuildingMarkCharacterDropResourceSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpgradableBuildingMarkCharacterDropResourceSystem::Setup(platform::ecs::Systems& systems,
                                                              brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  resources_ = container.Resolve<CraftResourcesService>();
  player_ = container.Resolve<PlayerService>();
  buildings_ = &world_->Filter<UpgradableBuilding, CanInteract, IsLoaded>().End();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  interactPool_ = &world_->GetPool<CanInteract>();
  droppingPool_ = &world_->GetPool<IsDropping>();
  wheelPool_ = &world_->GetPool<StationWheel>();
  energyLimitPool_ = &world_->GetPool<EnergyLimit>();
}

void UpgradableBuildingMarkCharacterDropResourceSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (resources_ == nullptr || player_ == nullptr) return;
  for (const platform::ecs::Entity building : *buildings_) Mark(building);
}

void UpgradableBuildingMarkCharacterDropResourceSystem::Mark(platform::ecs::Entity entity) {
  UpgradableBuilding& building = buildingPool_->Get(entity);
  if (!IsOpenForPayment(building, wheelPool_->Has(entity), energyLimitPool_->Find(entity),
                        player_->GetCurrentEnergyCount())) {
    return;
  }
  for (const UpgradePriceData& entry : NextLevelPrices(building)) {
    // An exactly paid entry owes 0 and an overpaid one less than 0; both give way to the next
    // entry.
    if (OwedUnits(building, entry) < 1) continue;
    if (resources_->GetResourceCount(entry.resourceTag) <= 0) {
      resources_->NotEnoughResource(entry.resourceTag);
      continue;
    }
    RequestPayment(entity, entry.resourceTag);
    // One resource per building and tick: later entries wait until this one is paid up or the
    // player holds none of it.
    return;
  }
}

void UpgradableBuildingMarkCharacterDropResourceSystem::RequestPayment(platform::ecs::Entity building,
                                                                       const brevix::BXTag& tag) {
  const platform::ecs::PackedEntity buildingHandle = world_->PackEntity(building);
  for (const platform::ecs::PackedEntity handle : interactPool_->Get(building).InteractingPackedEntity) {
    const auto character = platform::ecs::Unpack(world_, handle);
    // The list holds packed handles, so a character that no longer exists is skipped here. One
    // already dropping keeps its request unchanged, even if it is for another building.
    if (!character || droppingPool_->Has(*character)) continue;
    IsDropping& request = droppingPool_->Add(*character);
    request.resourceTag = tag;
    request.dropTargetPackedEntity = buildingHandle;
    request.resourceSpawned = false;
  }
}

}  // namespace game
