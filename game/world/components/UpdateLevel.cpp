/*
 * Registers the reached level as a single authored integer, along with the wrapper that puts it on
 * scene objects.
 */
#include "game/world/components/UpdateLevel.h"

namespace game {

const platform::Registered UpdateLevel::registration_ =
    platform::Reflect<UpdateLevel>("UpdateLevel").Field("level", &UpdateLevel::level).Register();
const platform::Registered UpdateLevelWrapper::registration_ =
    brevix::RegisterComponentWrapper<UpdateLevelWrapper>("UpdateLevel");

}  // namespace game
