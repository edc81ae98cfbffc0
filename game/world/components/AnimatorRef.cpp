/*
 * Registers the animator reference as the one authored field, and the wrapper that puts it on
 * scene objects.
 */
#include "game/world/components/AnimatorRef.h"

namespace game {

const platform::Registered AnimatorRef::registration_ =
    platform::Reflect<AnimatorRef>("AnimatorRef").Field("instance", &AnimatorRef::instance).Register();
const platform::Registered AnimatorRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<AnimatorRefWrapper>("AnimatorRef");

}  // namespace game
