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
  static const brevix::BXTag& Player__PlayerKey();
  static const brevix::BXTag& Resource__MoneyKey();
  static const brevix::BXTag& Resource__WoodKey();
  static const brevix::BXTag& Resource__RockKey();
  static const brevix::BXTag& CraftTool__AxeKey();
  static const brevix::BXTag& CraftTool__PickaxeKey();
  static const brevix::BXTag& Station__WatermillKey();
  static const brevix::BXTag& Misc__EmptyKey();

 public:
  BXTags() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXTag> Player__Player{&Player__PlayerKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource__Money{&Resource__MoneyKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource__Wood{&Resource__WoodKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Resource__Rock{&Resource__RockKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> CraftTool__Axe{&CraftTool__AxeKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> CraftTool__Pickaxe{&CraftTool__PickaxeKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Station__Watermill{&Station__WatermillKey};
  static constexpr brevix::BXKeyRow<brevix::BXTag> Misc__Empty{&Misc__EmptyKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXTag* const> Rows();
};

}  // namespace game
