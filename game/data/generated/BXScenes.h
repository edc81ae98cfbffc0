#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXScene.h"

namespace game {

// The scenes of the scenes database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXScenes {
  // The keys, each in a function-local static.
  static const brevix::BXScene& Levels_Level_1Key();

 public:
  BXScenes() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXScene> Levels_Level_1{&Levels_Level_1Key};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXScene* const> Rows();
};

}  // namespace game
