/*
 * Registers the resource list with reflection and searches it by tag. The price, icon and prefab
 * getters each run that search and pass its result, null included, to the helpers of
 * CraftResourceData.
 */
#include "game/data/CraftResourcesDatabase.h"

#include <algorithm>

namespace game {

const platform::Registered CraftResourcesDatabase::registration_ =
    platform::Reflect<CraftResourcesDatabase>("CraftResourcesDatabase")
        .Base<brevix::BXDatabase>()
        .Field("craftResourcesData", &CraftResourcesDatabase::craftResourcesData)
        .Register();

const game::CraftResourceData* CraftResourcesDatabase::FindCraftResourceData(const brevix::BXTag& tag) const {
  // Tested before the search, so a None tag cannot match a record whose own tag is None.
  if (tag.IsNone()) return nullptr;
  auto found = std::find_if(craftResourcesData.begin(), craftResourcesData.end(),
                            [&](const game::CraftResourceData& record) { return record.Tag() == tag; });
  // Points into the vector, so it holds only while the list is unchanged.
  return found == craftResourcesData.end() ? nullptr : &*found;
}

int CraftResourcesDatabase::GetPrice(const brevix::BXTag& tag) const { return PriceOf(FindCraftResourceData(tag)); }

Sprite CraftResourcesDatabase::GetIcon(const brevix::BXTag& tag) const { return IconOf(FindCraftResourceData(tag)); }

brevix::BXPrefab CraftResourcesDatabase::GetPrefab(const brevix::BXTag& tag) const {
  return PrefabOf(FindCraftResourceData(tag));
}

}  // namespace game
