#pragma once

namespace game {

// Used by no system.
struct MoneyGenerator {};

}  // namespace game
