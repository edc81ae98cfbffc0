#pragma once

#include <span>

#include "framework/core/keys/BXButton.h"

namespace game {

// The buttons of the UI database's screens.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXButtons {
 public:
  BXButtons() = delete;

  static const brevix::BXButton Screens__ResourceConversion__Close;
  static const brevix::BXButton Screens__ResourceConversion__Sell;
  static const brevix::BXButton Screens__ResourceConversion__SellAll;
  static const brevix::BXButton Screens__UpgradePlayer__Close;
  static const brevix::BXButton Screens__UpgradePlayer__Upgrade;
  static const brevix::BXButton Screens__Task__Navigate;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXButton* const> Rows();
};

}  // namespace game
