/*
 * Registers the nested price data of a building from the inside out, then its wrapper, and
 * supplies the hook that resets payments. A building holds levels, and a level holds one price per
 * resource.
 */
#include "game/world/components/UpgradableBuilding.h"

namespace game {

const platform::Registered UpgradePriceData::registration_ = platform::Reflect<UpgradePriceData>("UpgradePriceData")
                                                                 .Field("resourceTag", &UpgradePriceData::resourceTag)
                                                                 .Field("price", &UpgradePriceData::price)
                                                                 .Register();
const platform::Registered BuildingUpgradeData::registration_ =
    platform::Reflect<BuildingUpgradeData>("BuildingUpgradeData")
        .Field("buildingObject", &BuildingUpgradeData::buildingObject)
        .Field("upgradePricesData", &BuildingUpgradeData::upgradePricesData)
        .Register();
// The current level and the paid amounts are left out because they change during play.
const platform::Registered UpgradableBuilding::registration_ =
    platform::Reflect<UpgradableBuilding>("UpgradableBuilding")
        .Field("upgradesData", &UpgradableBuilding::upgradesData)
        .Register();
const platform::Registered UpgradableBuildingWrapper::registration_ =
    brevix::RegisterComponentWrapper<UpgradableBuildingWrapper>("UpgradableBuilding");

// Clears the payments only; currentLevel keeps the value it had.
void Init(UpgradableBuilding& component) { component.currentResourceCounts.clear(); }

}  // namespace game
