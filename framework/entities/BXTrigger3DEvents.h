#pragma once

#include "framework/entities/PackedEntitySet.h"

namespace brevix {

// One-step trigger events on the entity of the object that was touched, each
// with the entities involved. Added by the trigger providers and deleted by
// BXPhysics3DCleanSystem at the end of each run of the physics-step list.
// Handles come unchecked: an entity may have died since; test before use.

// The entities that began to overlap.
struct BXTrigger3D_Enter {
  PackedEntitySet Other;
};

// The entities still overlapping.
struct BXTrigger3D_Stay {
  PackedEntitySet Other;
};

// The entities that stopped overlapping.
struct BXTrigger3D_Exit {
  PackedEntitySet Other;
};

// Auto-reset: a storage slot keeps its set's capacity and always starts empty.
inline void AutoReset(BXTrigger3D_Enter& component) { component.Other.Clear(); }
inline void AutoReset(BXTrigger3D_Stay& component) { component.Other.Clear(); }
inline void AutoReset(BXTrigger3D_Exit& component) { component.Other.Clear(); }

}  // namespace brevix
