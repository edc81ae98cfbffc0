#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXScenesGroup.h"

namespace game {

// The scene groups of the scenes database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXScenesGroups {
  // The keys, each in a function-local static.
  static const brevix::BXScenesGroup& LevelsKey();

 public:
  BXScenesGroups() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXScenesGroup> Levels{&LevelsKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXScenesGroup* const> Rows();
};

}  // namespace game
