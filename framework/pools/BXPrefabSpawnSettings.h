#pragma once

#include <optional>

#include "framework/entities/TransformHandle.h"
#include "platform/core/MathTypes.h"

namespace brevix {

// Where a spawned object goes: a world position and a world rotation, each
// only when given, and a parent (none: a top-level object).
struct BXPrefabSpawnSettings {
  std::optional<platform::Vec3> Position;
  std::optional<platform::Quat> Rotation;
  TransformHandle Parent;
};

}  // namespace brevix
