/*
 * Registers the tool list of a character together with the type of its elements.
 */
#include "game/world/components/CanCraft.h"

namespace game {

const platform::Registered CraftToolGraphicData::registration_ =
    platform::Reflect<CraftToolGraphicData>("CraftToolGraphicData")
        .Field("craftToolTag", &CraftToolGraphicData::craftToolTag)
        .Field("graphic", &CraftToolGraphicData::graphic)
        .Register();
// Static objects in one source file are initialised top to bottom, so the element type is
// registered before this list of it.
const platform::Registered CanCraft::registration_ =
    platform::Reflect<CanCraft>("CanCraft").Field("craftToolGraphicsData", &CanCraft::craftToolGraphicsData).Register();
const platform::Registered CanCraftWrapper::registration_ =
    brevix::RegisterComponentWrapper<CanCraftWrapper>("CanCraft");

}  // namespace game
