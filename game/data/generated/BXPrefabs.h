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
  static const brevix::BXPrefab& Craft_Resource__MoneyKey();
  static const brevix::BXPrefab& Craft_Resource__WoodKey();
  static const brevix::BXPrefab& Craft_Resource__RockKey();
  static const brevix::BXPrefab& Other__Resource_LabelKey();

 public:
  BXPrefabs() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource__Money{&Craft_Resource__MoneyKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource__Wood{&Craft_Resource__WoodKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Craft_Resource__Rock{&Craft_Resource__RockKey};
  static constexpr brevix::BXKeyRow<brevix::BXPrefab> Other__Resource_Label{&Other__Resource_LabelKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXPrefab* const> Rows();
};

}  // namespace game
