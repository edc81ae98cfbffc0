#pragma once

namespace platform {

// Whether a query reports trigger colliders.
enum class QueryTriggers {
  UseGlobal,  // as PhysicsSettings::queriesHitTriggers says
  Include,
  Ignore,
};

enum class BroadPhase {
  Grid,      // the hashed uniform grid: for real use
  AllPairs,  // every pair tested: a baseline for measurements and cross-checks
};

struct PhysicsSettings {
  // Edge of a broad-phase cell in metres: about the size of the larger common colliders.
  float cellSize = 4.0f;
  bool queriesHitTriggers = true;
  // Every query first brings all shapes up to their transforms, so it sees
  // objects where they are now. Off: queries see the shapes of the last step
  // or the last SyncTransforms, which is faster for many queries in a row.
  bool autoSyncTransforms = true;
  BroadPhase broadPhase = BroadPhase::Grid;
};

}  // namespace platform
