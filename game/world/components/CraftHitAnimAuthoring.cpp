/*
 * Registers the authoring through the shared helper, which registers its template base first if
 * needed.
 */
#include "game/world/components/CraftHitAnimAuthoring.h"

namespace game {

const platform::Registered CraftHitAnimAuthoring::registration_ =
    RegisterAnimationEventAuthoring<CraftHitAnimAuthoring>("CraftHitAnimAuthoring");

}  // namespace game
