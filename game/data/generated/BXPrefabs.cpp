/*
 * Defines the prefab keys and a table over them, each key built once and shared by reference.
 */
#include "game/data/generated/BXPrefabs.h"

#include <array>

namespace game {

// Both the space and the slash of the name become underscores in the identifier: Craft
// Resource/Money is read as Craft_Resource_Money.
const brevix::BXPrefab& BXPrefabs::Craft_Resource_MoneyKey() {
  static const brevix::BXPrefab key{"b25f86a2-b3a3-4e78-8013-10b9d927788c", "Craft Resource/Money"};
  return key;
}

const brevix::BXPrefab& BXPrefabs::Craft_Resource_WoodKey() {
  static const brevix::BXPrefab key{"44b6073e-902c-4aa4-a196-9eb0646cb93e", "Craft Resource/Wood"};
  return key;
}

const brevix::BXPrefab& BXPrefabs::Craft_Resource_RockKey() {
  static const brevix::BXPrefab key{"a5735112-bee6-4312-829e-33069fd9f2fd", "Craft Resource/Rock"};
  return key;
}

const brevix::BXPrefab& BXPrefabs::Other_Resource_LabelKey() {
  static const brevix::BXPrefab key{"d353721f-92cc-4e89-98f9-31fa3ed2f72c", "Other/Resource Label"};
  return key;
}

// Takes the address of each accessor's static key, so walking the table copies no keys.
std::span<const brevix::BXPrefab* const> BXPrefabs::Rows() {
  static const std::array<const brevix::BXPrefab*, 4> rows{
      &Craft_Resource_MoneyKey(),
      &Craft_Resource_WoodKey(),
      &Craft_Resource_RockKey(),
      &Other_Resource_LabelKey(),
  };
  return rows;
}

}  // namespace game
