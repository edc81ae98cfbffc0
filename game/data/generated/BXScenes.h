#pragma once

#include <span>

#include "framework/core/keys/BXScene.h"

namespace game {

// The scenes of the scenes database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXScenes {
 public:
  BXScenes() = delete;

  static const brevix::BXScene Levels__Level_1;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXScene* const> Rows();
};

}  // namespace game
