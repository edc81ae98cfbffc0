#pragma once

#include <span>

#include "framework/core/keys/BXPrefab.h"

namespace game {

// The pooled templates of the pools database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXPrefabs {
 public:
  BXPrefabs() = delete;

  static const brevix::BXPrefab Craft_Resource__Money;
  static const brevix::BXPrefab Craft_Resource__Wood;
  static const brevix::BXPrefab Craft_Resource__Rock;
  static const brevix::BXPrefab Other__Resource_Label;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXPrefab* const> Rows();
};

}  // namespace game
