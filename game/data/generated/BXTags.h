#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/tags/BXTag.h"

namespace game {

// The tags the code names. Names and ids reach the saved data, so neither may change.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXTags {
  // The keys, each in a function-local static.
  static const brevix::BXTag& Player_PlayerKey();
  static const brevix::BXTag& Resource_MoneyKey();
  static const brevix::BXTag& Resource_WoodKey();
  static const brevix::BXTag& Resource_RockKey();
  static const brevix::BXTag& CraftTool_AxeKey();
  static const brevix::BXTag& CraftTool_PickaxeKey();
  static const brevix::BXTag& Station_WatermillKey();
  static const brevix::BXTag& Misc_EmptyKey();

 public:
  BXTags() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXTag> Player_Player{&Player_PlayerKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource_Money{&Resource_MoneyKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource_Wood{&Resource_WoodKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource_Rock{&Resource_RockKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> CraftTool_Axe{&CraftTool_AxeKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> CraftTool_Pickaxe{&CraftTool_PickaxeKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Station_Watermill{&Station_WatermillKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Misc_Empty{&Misc_EmptyKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXTag* const> Rows();
};

}  // namespace game
