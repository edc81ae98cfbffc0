#include "game/data/generated/BXTags.h"

#include <array>

namespace game {

const brevix::BXTag BXTags::Player__Player{"185b570c-2a4d-423c-a690-a3ef3486b6f1", "Player/Player"};
const brevix::BXTag BXTags::Resource__Money{"49cd97ae-7d35-491c-ab80-9ff97cead065", "Resource/Money"};
const brevix::BXTag BXTags::Resource__Wood{"828d4258-af7b-4820-adbe-62999a1b28d2", "Resource/Wood"};
const brevix::BXTag BXTags::Resource__Rock{"7c7a0858-ddb7-46a2-b485-e957adeac1cc", "Resource/Rock"};
const brevix::BXTag BXTags::CraftTool__Axe{"1b7704ff-1f11-4c50-82c3-aa691a687923", "CraftTool/Axe"};
const brevix::BXTag BXTags::CraftTool__Pickaxe{"254a4696-2951-4fef-8dfc-524878421ff5", "CraftTool/Pickaxe"};
const brevix::BXTag BXTags::Station__Watermill{"4902aae8-82c5-4306-aa35-906b9c50af44", "Station/Watermill"};
const brevix::BXTag BXTags::Misc__Empty{"739f89ac-2bc2-4628-87a0-7481e6abd18b", "Misc/Empty"};

std::span<const brevix::BXTag* const> BXTags::Rows() {
  static constexpr std::array<const brevix::BXTag*, 8> rows{
      &Player__Player,
      &Resource__Money,
      &Resource__Wood,
      &Resource__Rock,
      &CraftTool__Axe,
      &CraftTool__Pickaxe,
      &Station__Watermill,
      &Misc__Empty,
  };
  return rows;
}

}  // namespace game
