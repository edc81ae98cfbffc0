#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXPrefab.h"

namespace game {

// The pooled templates of the pools database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXPrefabs {
  // The keys, each in a function-local static.
  static const brevix::BXPrefab& Craft_Resource_MoneyKey();
  static const brevix::BXPrefab& Craft_Resource_WoodKey();
  static const brevix::BXPrefab& Craft_Resource_RockKey();
  static const brevix::BXPrefab& Other_Resource_LabelKey();

 public:
  BXPrefabs() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource_Money{&Craft_Resource_MoneyKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource_Wood{&Craft_Resource_WoodKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource_Rock{&Craft_Resource_RockKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Other_Resource_Label{&Other_Resource_LabelKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXPrefab* const> Rows();
};

}  // namespace game
