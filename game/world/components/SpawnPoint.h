#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// The player's start point for a level.
struct SpawnPoint {
  int level = 0;

 private:
  static const platform::Registered registration_;
};

// Authors SpawnPoint on a scene object; read in scene files as "_SpawnPoint".
class SpawnPointWrapper final : public brevix::BXComponent<SpawnPoint> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
