/*
 * Registers the authoring class through the helper for animation events, not
 * RegisterComponentWrapper.
 */
#include "game/world/components/RiseEndAnimAuthoring.h"

namespace game {

const platform::Registered RiseEndAnimAuthoring::registration_ =
    RegisterAnimationEventAuthoring<RiseEndAnimAuthoring>("RiseEndAnimAuthoring");

}  // namespace game
