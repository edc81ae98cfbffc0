/*
 * Registers the backpack's two lists with reflection and looks up one upgrade level through
 * EntryAtClampedLevel.
 */
#include "game/data/BackpackDatabase.h"

#include "game/data/ClampedLevel.h"

namespace game {

const platform::Registered BackpackDatabase::registration_ =
    platform::Reflect<BackpackDatabase>("BackpackDatabase")
        .Base<brevix::BXDatabase>()
        .Field("backPackResourceTags", &BackpackDatabase::backPackResourceTags)
        .Field("backpackUpgradesData", &BackpackDatabase::backpackUpgradesData)
        .Register();

// With three entries, level 5 reads entry 2 and level -1 reads entry 0.
BackpackUpgradeData BackpackDatabase::GetBackpackUpgradeData(int level) const {
  return EntryAtClampedLevel<BackpackUpgradeData>(backpackUpgradesData, level);
}

}  // namespace game
