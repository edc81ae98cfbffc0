#pragma once

#include <span>

#include "framework/core/keys/BXScreen.h"

namespace game {

// The screens of the UI database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXScreens {
 public:
  BXScreens() = delete;

  static const brevix::BXScreen Screens__Loading;
  static const brevix::BXScreen Screens__Game;
  static const brevix::BXScreen Screens__ResourceConversion;
  static const brevix::BXScreen Screens__UpgradePlayer;
  static const brevix::BXScreen Screens__Task;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXScreen* const> Rows();
};

}  // namespace game
