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
  static const brevix::BXButton& Screens_ResourceConversion_CloseKey();
  static const brevix::BXButton& Screens_ResourceConversion_SellKey();
  static const brevix::BXButton& Screens_ResourceConversion_SellAllKey();
  static const brevix::BXButton& Screens_UpgradePlayer_CloseKey();
  static const brevix::BXButton& Screens_UpgradePlayer_UpgradeKey();
  static const brevix::BXButton& Screens_Task_NavigateKey();

 public:
  BXButtons() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_ResourceConversion_Close{&Screens_ResourceConversion_CloseKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_ResourceConversion_Sell{&Screens_ResourceConversion_SellKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_ResourceConversion_SellAll{&Screens_ResourceConversion_SellAllKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_UpgradePlayer_Close{&Screens_UpgradePlayer_CloseKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_UpgradePlayer_Upgrade{&Screens_UpgradePlayer_UpgradeKey};
  static constexpr brevix::BXKeyRow<brevix::BXButton> Screens_Task_Navigate{&Screens_Task_NavigateKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXButton* const> Rows();
};

}  // namespace game
