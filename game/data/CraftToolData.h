#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/tags/BXTag.h"
#include "game/data/CraftToolUpgradeData.h"
#include "platform/core/Reflect.h"

namespace game {

// One craft tool with its level table; the index of an entry is its level.
// Tool levels start at 1, so entry 0 is never a current level.
class CraftToolData {
 public:
  CraftToolData() = default;
  CraftToolData(std::string toolName, brevix::BXTag tag, std::vector<CraftToolUpgradeData> upgradesData)
      : toolName(std::move(toolName)), tag(std::move(tag)), upgradesData(std::move(upgradesData)) {}

  // Shown as the name of the tool's upgrade row.
  [[nodiscard]] const std::string& ToolName() const { return toolName; }
  [[nodiscard]] const brevix::BXTag& Tag() const { return tag; }
  [[nodiscard]] const std::vector<CraftToolUpgradeData>& UpgradesData() const { return upgradesData; }

  [[nodiscard]] int LevelsCount() const { return static_cast<int>(upgradesData.size()); }
  // The entry at `level` clamped into the table; an empty record when it has no levels.
  [[nodiscard]] CraftToolUpgradeData GetUpgradeData(int level) const;

 private:
  std::string toolName;
  brevix::BXTag tag;
  std::vector<CraftToolUpgradeData> upgradesData;

  static const platform::Registered registration_;
};

}  // namespace game
