/*
 * Defines the tag keys and the table over them. The part of a name before the slash matches a name
 * in the tag group table, as Resource does for Resource/Wood, but the code here makes no link
 * between the two: each key stands on its own id and name.
 */
#include "game/data/generated/BXTags.h"

#include <array>

namespace game {

const brevix::BXTag& BXTags::Player_PlayerKey() {
  static const brevix::BXTag key{"185b570c-2a4d-423c-a690-a3ef3486b6f1", "Player/Player"};
  return key;
}

// The prefab Craft Resource/Money is a separate key with a different id and type, so the two are
// not interchangeable.
const brevix::BXTag& BXTags::Resource_MoneyKey() {
  static const brevix::BXTag key{"49cd97ae-7d35-491c-ab80-9ff97cead065", "Resource/Money"};
  return key;
}

const brevix::BXTag& BXTags::Resource_WoodKey() {
  static const brevix::BXTag key{"828d4258-af7b-4820-adbe-62999a1b28d2", "Resource/Wood"};
  return key;
}

const brevix::BXTag& BXTags::Resource_RockKey() {
  static const brevix::BXTag key{"7c7a0858-ddb7-46a2-b485-e957adeac1cc", "Resource/Rock"};
  return key;
}

const brevix::BXTag& BXTags::CraftTool_AxeKey() {
  static const brevix::BXTag key{"1b7704ff-1f11-4c50-82c3-aa691a687923", "CraftTool/Axe"};
  return key;
}

const brevix::BXTag& BXTags::CraftTool_PickaxeKey() {
  static const brevix::BXTag key{"254a4696-2951-4fef-8dfc-524878421ff5", "CraftTool/Pickaxe"};
  return key;
}

const brevix::BXTag& BXTags::Station_WatermillKey() {
  static const brevix::BXTag key{"4902aae8-82c5-4306-aa35-906b9c50af44", "Station/Watermill"};
  return key;
}

const brevix::BXTag& BXTags::Misc_EmptyKey() {
  static const brevix::BXTag key{"739f89ac-2bc2-4628-87a0-7481e6abd18b", "Misc/Empty"};
  return key;
}

// Tags of one group stand next to each other: indexes 1 to 3 are the Resource tags, 4 and 5 the
// CraftTool ones.
std::span<const brevix::BXTag* const> BXTags::Rows() {
  static const std::array<const brevix::BXTag*, 8> rows{
      &Player_PlayerKey(),
      &Resource_MoneyKey(),
      &Resource_WoodKey(),
      &Resource_RockKey(),
      &CraftTool_AxeKey(),
      &CraftTool_PickaxeKey(),
      &Station_WatermillKey(),
      &Misc_EmptyKey(),
  };
  return rows;
}

}  // namespace game
