#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/events/BXEvent.h"

namespace game {

// The event keys of the game; GameEvents.h gives the arguments each one carries.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXEvents {
  // The keys, each in a function-local static.
  static const brevix::BXEvent& UI__ShowResourceConversionPopupKey();
  static const brevix::BXEvent& UI__ShowUpgradePlayerPopupKey();
  static const brevix::BXEvent& UI__UpdateTaskProgressKey();
  static const brevix::BXEvent& UI__CloseTaskPopupKey();
  static const brevix::BXEvent& UI__ClickTaskPopupKey();
  static const brevix::BXEvent& GameTask__UpdateCollectResourceTaskKey();
  static const brevix::BXEvent& GameTask__UpdateBuildTaskKey();
  static const brevix::BXEvent& GameTask__UpdateUpgradeBuildingTaskKey();
  static const brevix::BXEvent& GameTask__UpdateSellResourceTaskKey();
  static const brevix::BXEvent& GameTask__UpdateUpgradeBackpackTaskKey();
  static const brevix::BXEvent& GameTask__UpdateUpgradeCraftToolTaskKey();
  static const brevix::BXEvent& Other__Next_LevelKey();

 public:
  BXEvents() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI__ShowResourceConversionPopup{&UI__ShowResourceConversionPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI__ShowUpgradePlayerPopup{&UI__ShowUpgradePlayerPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI__UpdateTaskProgress{&UI__UpdateTaskProgressKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI__CloseTaskPopup{&UI__CloseTaskPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI__ClickTaskPopup{&UI__ClickTaskPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateCollectResourceTask{&GameTask__UpdateCollectResourceTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateBuildTask{&GameTask__UpdateBuildTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateUpgradeBuildingTask{&GameTask__UpdateUpgradeBuildingTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateSellResourceTask{&GameTask__UpdateSellResourceTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateUpgradeBackpackTask{&GameTask__UpdateUpgradeBackpackTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask__UpdateUpgradeCraftToolTask{&GameTask__UpdateUpgradeCraftToolTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> Other__Next_Level{&Other__Next_LevelKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXEvent* const> Rows();
};

}  // namespace game
