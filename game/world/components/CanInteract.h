#pragma once

#include "framework/entities/PackedEntitySet.h"
#include "framework/pools/IBXPoolRemove.h"

namespace game {

// The entities admitted to a zone; present exactly while the set is not empty.
struct CanInteract : brevix::IBXPoolRemove {
  brevix::PackedEntitySet InteractingPackedEntity;
  int InteractionValue = 0;  // the current pay-in batch size
};

// Auto-reset: a storage slot keeps its set's capacity and always starts empty.
void AutoReset(CanInteract& component);

}  // namespace game
