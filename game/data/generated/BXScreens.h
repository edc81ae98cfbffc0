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
  static const brevix::BXScreen& Screens__LoadingKey();
  static const brevix::BXScreen& Screens__GameKey();
  static const brevix::BXScreen& Screens__ResourceConversionKey();
  static const brevix::BXScreen& Screens__UpgradePlayerKey();
  static const brevix::BXScreen& Screens__TaskKey();

 public:
  BXScreens() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens__Loading{&Screens__LoadingKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens__Game{&Screens__GameKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens__ResourceConversion{&Screens__ResourceConversionKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens__UpgradePlayer{&Screens__UpgradePlayerKey};
  static constexpr brevix::BXKeyRow<brevix::BXScreen> Screens__Task{&Screens__TaskKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXScreen* const> Rows();
};

}  // namespace game
