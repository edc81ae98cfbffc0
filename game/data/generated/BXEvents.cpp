#include "game/data/generated/BXEvents.h"

#include <array>

namespace game {

const brevix::BXEvent BXEvents::UI__ShowResourceConversionPopup{"6fb704f5-c7aa-49ac-a185-76acc9c506eb", "UI/ShowResourceConversionPopup"};
const brevix::BXEvent BXEvents::UI__ShowUpgradePlayerPopup{"7e1e31dd-9fe1-40d7-ab4a-18681cc743fd", "UI/ShowUpgradePlayerPopup"};
const brevix::BXEvent BXEvents::UI__UpdateTaskProgress{"30afdc14-f2ee-40f0-be49-83acfdd9ade0", "UI/UpdateTaskProgress"};
const brevix::BXEvent BXEvents::UI__CloseTaskPopup{"185c5830-9f7a-4f56-8346-90b3790bc972", "UI/CloseTaskPopup"};
const brevix::BXEvent BXEvents::UI__ClickTaskPopup{"9bdfd5de-69ee-40c8-b533-93a81d2beff3", "UI/ClickTaskPopup"};
const brevix::BXEvent BXEvents::GameTask__UpdateCollectResourceTask{"b7056856-5467-49e0-8119-ef37e3876fb4", "GameTask/UpdateCollectResourceTask"};
const brevix::BXEvent BXEvents::GameTask__UpdateBuildTask{"06938113-42aa-41fe-8d72-e9251baf9e40", "GameTask/UpdateBuildTask"};
const brevix::BXEvent BXEvents::GameTask__UpdateUpgradeBuildingTask{"571c9d26-6ce1-40cd-b9cc-ab3a55444e49", "GameTask/UpdateUpgradeBuildingTask"};
const brevix::BXEvent BXEvents::GameTask__UpdateSellResourceTask{"66aaa06a-63c1-46b6-8898-9688505b0ffc", "GameTask/UpdateSellResourceTask"};
const brevix::BXEvent BXEvents::GameTask__UpdateUpgradeBackpackTask{"707fa7b0-d890-4842-8df5-53b1fbbc1a55", "GameTask/UpdateUpgradeBackpackTask"};
const brevix::BXEvent BXEvents::GameTask__UpdateUpgradeCraftToolTask{"4335f6d2-f1cd-4daa-aac7-6b490a3fa887", "GameTask/UpdateUpgradeCraftToolTask"};
const brevix::BXEvent BXEvents::Other__Next_Level{"f1cdacb4-96bc-4328-ad7e-47c82a8adff0", "Other/Next Level"};

std::span<const brevix::BXEvent* const> BXEvents::Rows() {
  static constexpr std::array<const brevix::BXEvent*, 12> rows{
      &UI__ShowResourceConversionPopup,
      &UI__ShowUpgradePlayerPopup,
      &UI__UpdateTaskProgress,
      &UI__CloseTaskPopup,
      &UI__ClickTaskPopup,
      &GameTask__UpdateCollectResourceTask,
      &GameTask__UpdateBuildTask,
      &GameTask__UpdateUpgradeBuildingTask,
      &GameTask__UpdateSellResourceTask,
      &GameTask__UpdateUpgradeBackpackTask,
      &GameTask__UpdateUpgradeCraftToolTask,
      &Other__Next_Level,
  };
  return rows;
}

}  // namespace game
