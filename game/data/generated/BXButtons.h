#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXButton.h"

namespace game {

// The buttons of the UI database's screens.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXButtons {
  // The keys, each in a function-local static.
  static const brevix::BXButton& Screens__ResourceConversion__CloseKey();
  static const brevix::BXButton& Screens__ResourceConversion__SellKey();
  static const brevix::BXButton& Screens__ResourceConversion__SellAllKey();
  static const brevix::BXButton& Screens__UpgradePlayer__CloseKey();
  static const brevix::BXButton& Screens__UpgradePlayer__UpgradeKey();
  static const brevix::BXButton& Screens__Task__NavigateKey();

 public:
  BXButtons() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__ResourceConversion__Close{&Screens__ResourceConversion__CloseKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__ResourceConversion__Sell{&Screens__ResourceConversion__SellKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__ResourceConversion__SellAll{&Screens__ResourceConversion__SellAllKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__UpgradePlayer__Close{&Screens__UpgradePlayer__CloseKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__UpgradePlayer__Upgrade{&Screens__UpgradePlayer__UpgradeKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens__Task__Navigate{&Screens__Task__NavigateKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXButton* const> Rows();
};

}  // namespace game
