/*
 * Registers a component that holds one authored integer id, and the wrapper that puts it on scene
 * objects.
 */
#include "game/world/components/TaskTargetID.h"

namespace game {

const platform::Registered TaskTargetID::registration_ =
    platform::Reflect<TaskTargetID>("TaskTargetID").Field("id", &TaskTargetID::id).Register();
const platform::Registered TaskTargetIDWrapper::registration_ =
    brevix::RegisterComponentWrapper<TaskTargetIDWrapper>("TaskTargetID");

}  // namespace game
