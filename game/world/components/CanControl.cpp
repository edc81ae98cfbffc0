/*
 * Registers a component without fields: its presence on an entity is all it says.
 */
#include "game/world/components/CanControl.h"

namespace game {

const platform::Registered CanControl::registration_ = platform::Reflect<CanControl>("CanControl").Register();
const platform::Registered CanControlWrapper::registration_ =
    brevix::RegisterComponentWrapper<CanControlWrapper>("CanControl");

}  // namespace game
