/*
 * Empties the component so a reused slot carries over neither entities nor batch size.
 */
#include "game/world/components/CanInteract.h"

namespace game {

void AutoReset(CanInteract& component) {
  component.InteractingPackedEntity.Clear();
  component.InteractionValue = 0;
}

}  // namespace game
