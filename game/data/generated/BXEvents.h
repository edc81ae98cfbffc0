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
  static const brevix::BXEvent& UI_ShowResourceConversionPopupKey();
  static const brevix::BXEvent& UI_ShowUpgradePlayerPopupKey();
  static const brevix::BXEvent& UI_UpdateTaskProgressKey();
  static const brevix::BXEvent& UI_CloseTaskPopupKey();
  static const brevix::BXEvent& UI_ClickTaskPopupKey();
  static const brevix::BXEvent& GameTask_UpdateCollectResourceTaskKey();
  static const brevix::BXEvent& GameTask_UpdateBuildTaskKey();
  static const brevix::BXEvent& GameTask_UpdateUpgradeBuildingTaskKey();
  static const brevix::BXEvent& GameTask_UpdateSellResourceTaskKey();
  static const brevix::BXEvent& GameTask_UpdateUpgradeBackpackTaskKey();
  static const brevix::BXEvent& GameTask_UpdateUpgradeCraftToolTaskKey();
  static const brevix::BXEvent& Other_Next_LevelKey();

 public:
  BXEvents() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI_ShowResourceConversionPopup{&UI_ShowResourceConversionPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI_ShowUpgradePlayerPopup{&UI_ShowUpgradePlayerPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI_UpdateTaskProgress{&UI_UpdateTaskProgressKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI_CloseTaskPopup{&UI_CloseTaskPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> UI_ClickTaskPopup{&UI_ClickTaskPopupKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateCollectResourceTask{&GameTask_UpdateCollectResourceTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateBuildTask{&GameTask_UpdateBuildTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateUpgradeBuildingTask{&GameTask_UpdateUpgradeBuildingTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateSellResourceTask{&GameTask_UpdateSellResourceTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateUpgradeBackpackTask{&GameTask_UpdateUpgradeBackpackTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> GameTask_UpdateUpgradeCraftToolTask{&GameTask_UpdateUpgradeCraftToolTaskKey};
  static constexpr brevix::BXKeyRow<brevix::BXEvent> Other_Next_Level{&Other_Next_LevelKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXEvent* const> Rows();
};

}  // namespace game
