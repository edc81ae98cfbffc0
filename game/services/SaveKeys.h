#pragma once

#include <string>
#include <string_view>

#include "framework/core/tags/BXTag.h"

// Every preference key the game reads or writes.
namespace game::SaveKeys {

inline constexpr std::string_view Backpack = "Backpack";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view UpgradableBuildings = "UpgradableBuildings";
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view FirstLaunch = "FirstLaunch";
inline constexpr std::string_view LevelCount = "Level_Count";
inline constexpr std::string_view LevelLoop = "Level_Loop";
inline constexpr std::string_view GameTime = "Game_Time";
inline constexpr std::string_view CurrentTaskIndex = "CurrentTaskIndex";
inline constexpr std::string_view CurrentTaskProgress = "CurrentTaskProgress";

// "Resource_Resource/Wood": the count held of one resource.
[[nodiscard]] inline std::string Resource(const brevix::BXTag& resourceTag) { return "Resource_" + resourceTag.Name(); }
// "CraftTool_CraftTool/Axe": the level of one craft tool.
[[nodiscard]] inline std::string CraftTool(const brevix::BXTag& craftToolTag) {
  return "CraftTool_" + craftToolTag.Name();
}

}  // namespace game::SaveKeys
