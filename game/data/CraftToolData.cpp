/*
 * Registers a craft tool's name, tag and level table with reflection and reads one level through
 * EntryAtClampedLevel.
 */
#include "game/data/CraftToolData.h"

#include "game/data/ClampedLevel.h"

namespace game {

const platform::Registered CraftToolData::registration_ = platform::Reflect<CraftToolData>("CraftToolData")
                                                              .Field("toolName", &CraftToolData::toolName)
                                                              .Field("tag", &CraftToolData::tag)
                                                              .Field("upgradesData", &CraftToolData::upgradesData)
                                                              .Register();

// With entries 0 to 3, level 4 reads entry 3; level 0 does read entry 0, although current levels
// start at 1.
CraftToolUpgradeData CraftToolData::GetUpgradeData(int level) const {
  return EntryAtClampedLevel<CraftToolUpgradeData>(upgradesData, level);
}

}  // namespace game
