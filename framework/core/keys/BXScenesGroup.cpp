/*
 * Registers the scene group key as a direct child of BXType.
 */
#include "framework/core/keys/BXScenesGroup.h"

namespace brevix {

const platform::Registered BXScenesGroup::registration_ =
    platform::Reflect<BXScenesGroup>("BXScenesGroup").Base<BXType>().Register();

}  // namespace brevix
