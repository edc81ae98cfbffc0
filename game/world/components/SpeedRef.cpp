/*
 * Registers the walking speeds and their wrapper during static initialisation.
 */
#include "game/world/components/SpeedRef.h"

namespace game {

// Both speeds have a default of zero, so a character whose moveSpeed is not authored has no
// walking speed.
const platform::Registered SpeedRef::registration_ = platform::Reflect<SpeedRef>("SpeedRef")
                                                         .Field("moveSpeed", &SpeedRef::moveSpeed)
                                                         .Field("rotateSpeed", &SpeedRef::rotateSpeed)
                                                         .Register();
const platform::Registered SpeedRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<SpeedRefWrapper>("SpeedRef");

}  // namespace game
