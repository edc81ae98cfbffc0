#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/keys/BXToggle.h"

namespace game {

// The toggles of the UI database's screens.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXToggles {
 public:
  BXToggles() = delete;

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXToggle* const> Rows();
};

}  // namespace game
