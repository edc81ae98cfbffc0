/*
 * Supplies an empty toggle table, so loops over it do nothing.
 */
#include "game/data/generated/BXToggles.h"

namespace game {

std::span<const brevix::BXToggle* const> BXToggles::Rows() { return {}; }

}  // namespace game
