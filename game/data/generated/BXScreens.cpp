/*
 * Defines the screen keys and the table that lists them. A screen's name is also the start of its
 * buttons' names: Screens/Task is the beginning of Screens/Task/Navigate in the button table.
 */
#include "game/data/generated/BXScreens.h"

#include <array>

namespace game {

// Neither this screen nor Screens/Game has a row in the button table.
const brevix::BXScreen& BXScreens::Screens_LoadingKey() {
  static const brevix::BXScreen key{"11728b8e-4500-4336-9b24-51fd72a006ff", "Screens/Loading"};
  return key;
}

const brevix::BXScreen& BXScreens::Screens_GameKey() {
  static const brevix::BXScreen key{"3e4130ba-3c2f-4f55-9796-9c049715d499", "Screens/Game"};
  return key;
}

const brevix::BXScreen& BXScreens::Screens_ResourceConversionKey() {
  static const brevix::BXScreen key{"6f425883-ac36-48a2-bdaf-4085033ab269", "Screens/ResourceConversion"};
  return key;
}

const brevix::BXScreen& BXScreens::Screens_UpgradePlayerKey() {
  static const brevix::BXScreen key{"ef54e28b-7809-4d26-9b96-8f08cf045dd2", "Screens/UpgradePlayer"};
  return key;
}

const brevix::BXScreen& BXScreens::Screens_TaskKey() {
  static const brevix::BXScreen key{"c654a9ea-1008-4d9c-ba4d-db7b3c036557", "Screens/Task"};
  return key;
}

// Repeated calls return a span over the same array, so the pointers can be compared between calls.
std::span<const brevix::BXScreen* const> BXScreens::Rows() {
  static const std::array<const brevix::BXScreen*, 5> rows{
      &Screens_LoadingKey(),
      &Screens_GameKey(),
      &Screens_ResourceConversionKey(),
      &Screens_UpgradePlayerKey(),
      &Screens_TaskKey(),
  };
  return rows;
}

}  // namespace game
