/*
 * Registers the fields of a resource record and reads its price, icon and template through a
 * pointer that may be null, which lets CraftResourcesDatabase pass its lookup result straight in.
 */
#include "game/data/CraftResourceData.h"

namespace game {

const platform::Registered CraftResourceData::registration_ =
    platform::Reflect<CraftResourceData>("CraftResourceData")
        .Field("resourceName", &CraftResourceData::resourceName)
        .Field("tag", &CraftResourceData::tag)
        .Field("itemTemplate", &CraftResourceData::itemTemplate)
        .Field("icon", &CraftResourceData::icon)
        .Field("price", &CraftResourceData::price)
        .Register();

int PriceOf(const CraftResourceData* record) { return record != nullptr ? record->Price() : 0; }

// Returned by value, since a null record leaves no stored Sprite to refer to.
Sprite IconOf(const CraftResourceData* record) { return record != nullptr ? record->Icon() : Sprite{}; }

brevix::BXPrefab PrefabOf(const CraftResourceData* record) {
  return record != nullptr ? record->ItemTemplate() : brevix::BXPrefab{};
}

}  // namespace game
