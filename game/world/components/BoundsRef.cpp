/*
 * Makes the item box authorable by registering its single field and the wrapper that carries it in
 * scenes.
 */
#include "game/world/components/BoundsRef.h"

namespace game {

const platform::Registered BoundsRef::registration_ =
    platform::Reflect<BoundsRef>("BoundsRef").Field("instance", &BoundsRef::instance).Register();
const platform::Registered BoundsRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<BoundsRefWrapper>("BoundsRef");

}  // namespace game
