#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace platform {

// Deep copies of scene-object trees (templates). Every behaviour is made anew
// from its registered class and gets the original's authored fields; references
// that pointed inside the original tree point at the matching clone objects.
// OnCreated runs for the whole clone once it is complete.

// A clone under `parent` (null: a root of the parent's or the active scene),
// keeping the original's local pose, or its world pose with `keepWorldPose`.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool keepWorldPose = false);
// A clone at a world position and rotation, under `parent` when given.
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

}  // namespace platform
