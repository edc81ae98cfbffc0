#pragma once

#include <span>

#include "framework/core/keys/BXToggle.h"

namespace game {

// The toggles of the UI database's screens (none so far).
// Generated from the databases; the ids must match the authored data. Every row
// is one object, built with the others in row order when the library loads.
class BXToggles {
 public:
  BXToggles() = delete;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXToggle* const> Rows();
};

}  // namespace game
