/*
 * Registers the three nested record types that make up the saved building list, so it can be
 * turned into JSON text and back: the list holds buildings, and each building holds its paid
 * amounts.
 */
#include "game/services/UpgradableBuildingsContainer.h"

namespace game {

// Field order is the order of the saved JSON text.
const platform::Registered CurrentResourceCountContainer::registration_ =
    platform::Reflect<CurrentResourceCountContainer>("CurrentResourceCountContainer")
        .Field("resourceTagName", &CurrentResourceCountContainer::resourceTagName)
        .Field("count", &CurrentResourceCountContainer::count)
        .Register();

// The quoted names are the keys in the saved text; after renaming one, existing saves would read
// that field as its default.
const platform::Registered UpgradableBuildingContainer::registration_ =
    platform::Reflect<UpgradableBuildingContainer>("UpgradableBuildingContainer")
        .Field("id", &UpgradableBuildingContainer::id)
        .Field("currentLevel", &UpgradableBuildingContainer::currentLevel)
        .Field("currentResourcesCounts", &UpgradableBuildingContainer::currentResourcesCounts)
        .Register();

const platform::Registered UpgradableBuildingsContainer::registration_ =
    platform::Reflect<UpgradableBuildingsContainer>("UpgradableBuildingsContainer")
        .Field("containers", &UpgradableBuildingsContainer::containers)
        .Field("isLoaded", &UpgradableBuildingsContainer::isLoaded)
        .Register();

}  // namespace game
