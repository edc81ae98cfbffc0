#include "game/data/generated/BXPrefabs.h"

#include <array>

namespace game {

const brevix::BXPrefab BXPrefabs::Craft_Resource__Money{"b25f86a2-b3a3-4e78-8013-10b9d927788c", "Craft Resource/Money"};
const brevix::BXPrefab BXPrefabs::Craft_Resource__Wood{"44b6073e-902c-4aa4-a196-9eb0646cb93e", "Craft Resource/Wood"};
const brevix::BXPrefab BXPrefabs::Craft_Resource__Rock{"a5735112-bee6-4312-829e-33069fd9f2fd", "Craft Resource/Rock"};
const brevix::BXPrefab BXPrefabs::Other__Resource_Label{"d353721f-92cc-4e89-98f9-31fa3ed2f72c", "Other/Resource Label"};

std::span<const brevix::BXPrefab* const> BXPrefabs::Rows() {
  static constexpr std::array<const brevix::BXPrefab*, 4> rows{
      &Craft_Resource__Money,
      &Craft_Resource__Wood,
      &Craft_Resource__Rock,
      &Other__Resource_Label,
  };
  return rows;
}

}  // namespace game
