/*
 * Registers the tool list with reflection and finds tools by tag. Find returns null for an unknown
 * tag, Get turns that null into an exception, and the level getters go through Get.
 */
#include "game/data/CraftToolsDatabase.h"

#include <algorithm>

#include "framework/core/tags/HasTag.h"
#include "game/data/CraftToolNotFoundError.h"

namespace game {

const platform::Registered CraftToolsDatabase::registration_ =
    platform::Reflect<CraftToolsDatabase>("CraftToolsDatabase")
        .Base<brevix::BXDatabase>()
        .Field("craftToolsData", &CraftToolsDatabase::craftToolsData)
        .Register();

// A linear search in list order, and the pointer it returns leads into the vector.
const CraftToolData* CraftToolsDatabase::FindCraftToolData(const brevix::BXTag& tag) const {
  auto found = std::find_if(craftToolsData.begin(), craftToolsData.end(), [&](const CraftToolData& record) {
    return brevix::BXExtensions::HasTag(&record.Tag(), &tag);
  });
  return found == craftToolsData.end() ? nullptr : &*found;
}

const CraftToolData& CraftToolsDatabase::GetCraftToolData(const brevix::BXTag& tag) const {
  const CraftToolData* record = FindCraftToolData(tag);
  if (record == nullptr) throw CraftToolNotFoundError(tag);
  return *record;
}

int CraftToolsDatabase::GetCraftToolLevelsCount(const brevix::BXTag& tag) const {
  return GetCraftToolData(tag).LevelsCount();
}

// The two arguments fail differently: an unknown tag throws, while a level outside the table is
// clamped.
CraftToolUpgradeData CraftToolsDatabase::GetCraftToolUpgradeData(const brevix::BXTag& tag, int level) const {
  return GetCraftToolData(tag).GetUpgradeData(level);
}

}  // namespace game
