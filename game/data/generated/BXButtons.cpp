#include "game/data/generated/BXButtons.h"

#include <array>

namespace game {

const brevix::BXButton BXButtons::Screens__ResourceConversion__Close{"4f50cbd6-6ac9-4da1-8db0-9aeae1943629", "Screens/ResourceConversion/Close"};
const brevix::BXButton BXButtons::Screens__ResourceConversion__Sell{"f8b80c4b-869b-4055-b1bf-41290c51d41e", "Screens/ResourceConversion/Sell"};
const brevix::BXButton BXButtons::Screens__ResourceConversion__SellAll{"99f83d81-2e88-40b9-b632-78c837c98a8c", "Screens/ResourceConversion/SellAll"};
const brevix::BXButton BXButtons::Screens__UpgradePlayer__Close{"6973c7df-d524-4a5b-a8eb-6cb125ead6dd", "Screens/UpgradePlayer/Close"};
const brevix::BXButton BXButtons::Screens__UpgradePlayer__Upgrade{"3eed38f1-5d0c-4c67-8049-8cd64dec53e9", "Screens/UpgradePlayer/Upgrade"};
const brevix::BXButton BXButtons::Screens__Task__Navigate{"524f72e1-48db-4ca7-8111-d3d2404b5f94", "Screens/Task/Navigate"};

std::span<const brevix::BXButton* const> BXButtons::Rows() {
  static constexpr std::array<const brevix::BXButton*, 6> rows{
      &Screens__ResourceConversion__Close,
      &Screens__ResourceConversion__Sell,
      &Screens__ResourceConversion__SellAll,
      &Screens__UpgradePlayer__Close,
      &Screens__UpgradePlayer__Upgrade,
      &Screens__Task__Navigate,
  };
  return rows;
}

}  // namespace game
