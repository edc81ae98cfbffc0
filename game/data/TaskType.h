#pragma once

namespace game {

// What a level task asks of the player. The numbers are authored in data files.
enum class TaskType : int {
  None = 0,
  CollectResource = 1,
  SellResource = 2,
  Build = 3,
  UpgradeBuilding = 4,
  UpgradeBackpack = 5,
  UpgradeCraftTool = 6,
};

}  // namespace game
