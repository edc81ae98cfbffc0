#pragma once

#include "framework/entities/BXComponent.h"
#include "framework/pools/IBXPoolRemove.h"
#include "platform/core/Reflect.h"

namespace game {

// On the entity of an object that a pool has handed out and not taken back yet.
struct Spawned : brevix::IBXPoolRemove {
 private:
  static const platform::Registered registration_;
};

// Authors Spawned on a scene object; read in scene files as "_Spawned".
class SpawnedWrapper final : public brevix::BXComponent<Spawned> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
