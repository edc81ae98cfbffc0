#pragma once

#include <span>

#include "framework/core/keys/BXScenesGroup.h"

namespace game {

// The scene groups of the scenes database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXScenesGroups {
 public:
  BXScenesGroups() = delete;

  static const brevix::BXScenesGroup Levels;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXScenesGroup* const> Rows();
};

}  // namespace game
