#pragma once

#include <span>

#include "framework/core/events/BXEvent.h"

namespace game {

// The event keys of the game; GameEvents.h gives the arguments each one carries.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXEvents {
 public:
  BXEvents() = delete;

  static const brevix::BXEvent UI__ShowResourceConversionPopup;
  static const brevix::BXEvent UI__ShowUpgradePlayerPopup;
  static const brevix::BXEvent UI__UpdateTaskProgress;
  static const brevix::BXEvent UI__CloseTaskPopup;
  static const brevix::BXEvent UI__ClickTaskPopup;
  static const brevix::BXEvent GameTask__UpdateCollectResourceTask;
  static const brevix::BXEvent GameTask__UpdateBuildTask;
  static const brevix::BXEvent GameTask__UpdateUpgradeBuildingTask;
  static const brevix::BXEvent GameTask__UpdateSellResourceTask;
  static const brevix::BXEvent GameTask__UpdateUpgradeBackpackTask;
  static const brevix::BXEvent GameTask__UpdateUpgradeCraftToolTask;
  static const brevix::BXEvent Other__Next_Level;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXEvent* const> Rows();
};

}  // namespace game
