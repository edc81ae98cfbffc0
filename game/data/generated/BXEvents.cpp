/*
 * Defines the event keys and the table that lists them. Callers reach a key through its accessor
 * or by walking the table, and both ways lead to the same static object. The keys fall into three
 * name groups: UI, GameTask and Other. Nothing here raises or handles an event; only identities
 * are set up.
 */
#include "game/data/generated/BXEvents.h"

#include <array>

namespace game {

const brevix::BXEvent& BXEvents::UI_ShowResourceConversionPopupKey() {
  static const brevix::BXEvent key{"6fb704f5-c7aa-49ac-a185-76acc9c506eb", "UI/ShowResourceConversionPopup"};
  return key;
}

const brevix::BXEvent& BXEvents::UI_ShowUpgradePlayerPopupKey() {
  static const brevix::BXEvent key{"7e1e31dd-9fe1-40d7-ab4a-18681cc743fd", "UI/ShowUpgradePlayerPopup"};
  return key;
}

const brevix::BXEvent& BXEvents::UI_UpdateTaskProgressKey() {
  static const brevix::BXEvent key{"30afdc14-f2ee-40f0-be49-83acfdd9ade0", "UI/UpdateTaskProgress"};
  return key;
}

const brevix::BXEvent& BXEvents::UI_CloseTaskPopupKey() {
  static const brevix::BXEvent key{"185c5830-9f7a-4f56-8346-90b3790bc972", "UI/CloseTaskPopup"};
  return key;
}

const brevix::BXEvent& BXEvents::UI_ClickTaskPopupKey() {
  static const brevix::BXEvent key{"9bdfd5de-69ee-40c8-b533-93a81d2beff3", "UI/ClickTaskPopup"};
  return key;
}

// The GameTask keys do not follow the numbering of TaskType, so a row index can't be computed from
// a task type. SellResource is 2 and sits at index 8 of the table, while Build is 3 and sits at
// index 6.
const brevix::BXEvent& BXEvents::GameTask_UpdateCollectResourceTaskKey() {
  static const brevix::BXEvent key{"b7056856-5467-49e0-8119-ef37e3876fb4", "GameTask/UpdateCollectResourceTask"};
  return key;
}

const brevix::BXEvent& BXEvents::GameTask_UpdateBuildTaskKey() {
  static const brevix::BXEvent key{"06938113-42aa-41fe-8d72-e9251baf9e40", "GameTask/UpdateBuildTask"};
  return key;
}

const brevix::BXEvent& BXEvents::GameTask_UpdateUpgradeBuildingTaskKey() {
  static const brevix::BXEvent key{"571c9d26-6ce1-40cd-b9cc-ab3a55444e49", "GameTask/UpdateUpgradeBuildingTask"};
  return key;
}

const brevix::BXEvent& BXEvents::GameTask_UpdateSellResourceTaskKey() {
  static const brevix::BXEvent key{"66aaa06a-63c1-46b6-8898-9688505b0ffc", "GameTask/UpdateSellResourceTask"};
  return key;
}

const brevix::BXEvent& BXEvents::GameTask_UpdateUpgradeBackpackTaskKey() {
  static const brevix::BXEvent key{"707fa7b0-d890-4842-8df5-53b1fbbc1a55", "GameTask/UpdateUpgradeBackpackTask"};
  return key;
}

const brevix::BXEvent& BXEvents::GameTask_UpdateUpgradeCraftToolTaskKey() {
  static const brevix::BXEvent key{"4335f6d2-f1cd-4daa-aac7-6b490a3fa887", "GameTask/UpdateUpgradeCraftToolTask"};
  return key;
}

// The name holds a space where the identifier has an underscore, so the name can't be recovered by
// turning underscores into slashes: that would give Other/Next/Level.
const brevix::BXEvent& BXEvents::Other_Next_LevelKey() {
  static const brevix::BXEvent key{"f1cdacb4-96bc-4328-ad7e-47c82a8adff0", "Other/Next Level"};
  return key;
}

// Pointers come back in the order written below, and they stay valid until static objects are
// destroyed at exit.
std::span<const brevix::BXEvent* const> BXEvents::Rows() {
  // The size must equal the number of entries: a larger one would leave null pointers at the end,
  // a smaller one does not compile.
  static const std::array<const brevix::BXEvent*, 12> rows{
      &UI_ShowResourceConversionPopupKey(),
      &UI_ShowUpgradePlayerPopupKey(),
      &UI_UpdateTaskProgressKey(),
      &UI_CloseTaskPopupKey(),
      &UI_ClickTaskPopupKey(),
      &GameTask_UpdateCollectResourceTaskKey(),
      &GameTask_UpdateBuildTaskKey(),
      &GameTask_UpdateUpgradeBuildingTaskKey(),
      &GameTask_UpdateSellResourceTaskKey(),
      &GameTask_UpdateUpgradeBackpackTaskKey(),
      &GameTask_UpdateUpgradeCraftToolTaskKey(),
      &Other_Next_LevelKey(),
  };
  return rows;
}

}  // namespace game
