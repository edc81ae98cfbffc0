#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXScreen.h"

namespace game {

// The screens of the UI database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXScreens {
  // The keys, each in a function-local static.
  static const brevix::BXScreen& Screens_LoadingKey();
  static const brevix::BXScreen& Screens_GameKey();
  static const brevix::BXScreen& Screens_ResourceConversionKey();
  static const brevix::BXScreen& Screens_UpgradePlayerKey();
  static const brevix::BXScreen& Screens_TaskKey();

 public:
  BXScreens() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens_Loading{&Screens_LoadingKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens_Game{&Screens_GameKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens_ResourceConversion{&Screens_ResourceConversionKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens_UpgradePlayer{&Screens_UpgradePlayerKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens_Task{&Screens_TaskKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXScreen* const> Rows();
};

}  // namespace game
