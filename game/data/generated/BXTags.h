#pragma once

#include <span>

#include "framework/core/tags/BXTag.h"

namespace game {

// The tags the code names. Names and ids reach the saved data, so neither may change.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXTags {
 public:
  BXTags() = delete;

  static const brevix::BXTag Player__Player;
  static const brevix::BXTag Resource__Money;
  static const brevix::BXTag Resource__Wood;
  static const brevix::BXTag Resource__Rock;
  static const brevix::BXTag CraftTool__Axe;
  static const brevix::BXTag CraftTool__Pickaxe;
  static const brevix::BXTag Station__Watermill;
  static const brevix::BXTag Misc__Empty;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXTag* const> Rows();
};

}  // namespace game
