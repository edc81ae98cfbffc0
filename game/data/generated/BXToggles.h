#pragma once

#include <span>

#include "framework/core/keys/BXToggle.h"

namespace game {

// The toggles of the UI database's screens.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXToggles {
 public:
  BXToggles() = delete;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXToggle* const> Rows();
};

}  // namespace game
