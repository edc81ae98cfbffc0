/*
 * Empties a character's list of worked points, keeping the vector's capacity.
 */
#include "game/world/components/IsCrafting.h"

namespace game {

void AutoReset(IsCrafting& component) { component.craftResourceGroupPackedEntities.clear(); }

}  // namespace game
