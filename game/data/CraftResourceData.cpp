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

}  // namespace game
