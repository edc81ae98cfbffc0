/*
 * Defines the button keys, pairing each id with a slash-separated name, and lists them in one
 * table. Every accessor hands out a reference to its single static key, so the pointers in the
 * table and the references from the accessors name the same objects.
 */
#include "game/data/generated/BXButtons.h"

#include <array>

namespace game {

// Construction on first call means that static initializers in other source files can use the key
// without depending on link order.
const brevix::BXButton& BXButtons::Screens_ResourceConversion_CloseKey() {
  static const brevix::BXButton key{"4f50cbd6-6ac9-4da1-8db0-9aeae1943629", "Screens/ResourceConversion/Close"};
  return key;
}

const brevix::BXButton& BXButtons::Screens_ResourceConversion_SellKey() {
  static const brevix::BXButton key{"f8b80c4b-869b-4055-b1bf-41290c51d41e", "Screens/ResourceConversion/Sell"};
  return key;
}

const brevix::BXButton& BXButtons::Screens_ResourceConversion_SellAllKey() {
  static const brevix::BXButton key{"99f83d81-2e88-40b9-b632-78c837c98a8c", "Screens/ResourceConversion/SellAll"};
  return key;
}

const brevix::BXButton& BXButtons::Screens_UpgradePlayer_CloseKey() {
  static const brevix::BXButton key{"6973c7df-d524-4a5b-a8eb-6cb125ead6dd", "Screens/UpgradePlayer/Close"};
  return key;
}

const brevix::BXButton& BXButtons::Screens_UpgradePlayer_UpgradeKey() {
  static const brevix::BXButton key{"3eed38f1-5d0c-4c67-8049-8cd64dec53e9", "Screens/UpgradePlayer/Upgrade"};
  return key;
}

const brevix::BXButton& BXButtons::Screens_Task_NavigateKey() {
  static const brevix::BXButton key{"524f72e1-48db-4ca7-8111-d3d2404b5f94", "Screens/Task/Navigate"};
  return key;
}

// The first call builds any key not yet read, since filling the array calls every accessor. The
// array is static because the returned span only points at it.
std::span<const brevix::BXButton* const> BXButtons::Rows() {
  static const std::array<const brevix::BXButton*, 6> rows{
      &Screens_ResourceConversion_CloseKey(),
      &Screens_ResourceConversion_SellKey(),
      &Screens_ResourceConversion_SellAllKey(),
      &Screens_UpgradePlayer_CloseKey(),
      &Screens_UpgradePlayer_UpgradeKey(),
      &Screens_Task_NavigateKey(),
  };
  return rows;
}

}  // namespace game
