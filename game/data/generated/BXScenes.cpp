/*
 * Defines the single scene key, Levels/Level 1, and a one-entry table that points at it.
 */
#include "game/data/generated/BXScenes.h"

#include <array>

namespace game {

const brevix::BXScene& BXScenes::Levels_Level_1Key() {
  static const brevix::BXScene key{"cd15f76f-2312-4154-9f63-41d73493d028", "Levels/Level 1"};
  return key;
}

// Loops over the table visit one scene.
std::span<const brevix::BXScene* const> BXScenes::Rows() {
  static const std::array<const brevix::BXScene*, 1> rows{
      &Levels_Level_1Key(),
  };
  return rows;
}

}  // namespace game
