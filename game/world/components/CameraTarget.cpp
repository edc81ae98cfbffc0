/*
 * Registers priority alone; a target authored without it keeps 0 and so cannot be chosen.
 */
#include "game/world/components/CameraTarget.h"

namespace game {

const platform::Registered CameraTarget::registration_ =
    platform::Reflect<CameraTarget>("CameraTarget").Field("priority", &CameraTarget::priority).Register();
const platform::Registered CameraTargetWrapper::registration_ =
    brevix::RegisterComponentWrapper<CameraTargetWrapper>("CameraTarget");

}  // namespace game
