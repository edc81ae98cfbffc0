/*
 * Registers the collider reference as an authored field, along with the wrapper that places it on
 * scene objects.
 */
#include "game/world/components/ColliderRef.h"

namespace game {

const platform::Registered ColliderRef::registration_ =
    platform::Reflect<ColliderRef>("ColliderRef").Field("instance", &ColliderRef::instance).Register();
const platform::Registered ColliderRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<ColliderRefWrapper>("ColliderRef");

}  // namespace game
