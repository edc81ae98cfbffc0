/*
 * Defines the single scene group key, whose name, Levels, is also the first part of the scene
 * key's name.
 */
#include "game/data/generated/BXScenesGroups.h"

#include <array>

namespace game {

const brevix::BXScenesGroup& BXScenesGroups::LevelsKey() {
  static const brevix::BXScenesGroup key{"c8254e55-b234-4faa-bb49-fa292aa37a51", "Levels"};
  return key;
}

std::span<const brevix::BXScenesGroup* const> BXScenesGroups::Rows() {
  static const std::array<const brevix::BXScenesGroup*, 1> rows{
      &LevelsKey(),
  };
  return rows;
}

}  // namespace game
