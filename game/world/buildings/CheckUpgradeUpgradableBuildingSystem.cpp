/*
 * Turns a fully paid next level into an upgrade request. Tick runs Check over loaded buildings
 * that have no CanBeUpgraded yet; Check asks the upgrade rules whether the building takes payment
 * and what the next level costs, deducts that price and adds CanBeUpgraded. The added component
 * takes the building out of the filter, so no further price is deducted while the request is
 * pending.
 */
#include "game/world/buildings/CheckUpgradeUpgradableBuildingSystem.h"

#include <algorithm>

#include "game/world/buildings/UpgradeRules.h"

namespace game {

const platform::Registered CheckUpgradeUpgradableBuildingSystem::registration_ =
    platform::Reflect<CheckUpgradeUpgradableBuildingSystem>("CheckUpgradeUpgradableBuildingSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void CheckUpgradeUpgradableBuildingSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  player_ = container.Resolve<PlayerService>();
  buildings_ = &world.Filter<UpgradableBuilding, IsLoaded>().Exc<CanBeUpgraded>().End();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  upgradePool_ = &world.GetPool<CanBeUpgraded>();
  energyLimitPool_ = &world.GetPool<EnergyLimit>();
  wheelPool_ = &world.GetPool<StationWheel>();
}

void CheckUpgradeUpgradableBuildingSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity building : *buildings_) Check(building);
}

void CheckUpgradeUpgradableBuildingSystem::Check(platform::ecs::Entity entity) {
  UpgradableBuilding& building = buildingPool_->Get(entity);
  // With no player service the energy counts as 0 in the payment rule.
  const int energy = player_ != nullptr ? player_->GetCurrentEnergyCount() : 0;
  if (!IsOpenForPayment(building, wheelPool_->Has(entity), energyLimitPool_->Find(entity), energy)) return;
  const std::span<const UpgradePriceData> prices = NextLevelPrices(building);
  // The whole list is tested before anything is deducted, so a partly paid level keeps its counts.
  // An empty list owes nothing and passes.
  if (std::any_of(prices.begin(), prices.end(),
                  [&building](const UpgradePriceData& entry) { return OwedUnits(building, entry) >= 1; })) {
    return;
  }
  for (const UpgradePriceData& entry : prices) {
    Extensions::GetCurrentResourceCount(building, entry.resourceTag);
    // A count of 34 against a price of 30 leaves 4 towards the following level.
    building.currentResourceCounts[entry.resourceTag] -= entry.price;
  }
  upgradePool_->Add(entity).levelsCount = 1;
}

}  // namespace game
