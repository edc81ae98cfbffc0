#pragma once

#include <vector>

#include "framework/entities/PackedEntitySet.h"
#include "platform/physics/ContactListeners.h"

namespace brevix {

// One-step collision events on the entity of the object that was touched: the
// other entities, and for each of them (same order) the contact record that
// first brought it into the set. Added by BXCollisionEventsProvider, deleted
// by BXPhysics3DCleanSystem. Handles come unchecked; test before use.

struct BXCollision3D_Enter {
  PackedEntitySet Other;
  std::vector<platform::Collision> Collisions;
};

struct BXCollision3D_Stay {
  PackedEntitySet Other;
  std::vector<platform::Collision> Collisions;
};

struct BXCollision3D_Exit {
  PackedEntitySet Other;
  std::vector<platform::Collision> Collisions;
};

// Auto-reset: a storage slot keeps its containers' capacity and always starts empty.
inline void AutoReset(BXCollision3D_Enter& component) {
  component.Other.Clear();
  component.Collisions.clear();
}
inline void AutoReset(BXCollision3D_Stay& component) {
  component.Other.Clear();
  component.Collisions.clear();
}
inline void AutoReset(BXCollision3D_Exit& component) {
  component.Other.Clear();
  component.Collisions.clear();
}

}  // namespace brevix
