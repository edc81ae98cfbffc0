#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// The player character.
struct Player {
 private:
  static const platform::Registered registration_;
};

// Authors Player on a scene object; read in scene files as "_Player".
class PlayerWrapper final : public brevix::BXComponent<Player> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
