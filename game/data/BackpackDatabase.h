#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/BackpackUpgradeData.h"

namespace game {

// The backpack: which resources it carries and its level table, whose index
// is the level (0 is the starting level).
class BackpackDatabase final : public brevix::BXDatabase {
 public:
  static constexpr std::string_view DefaultFileName = "db_backpack";

  BackpackDatabase() = default;
  BackpackDatabase(std::vector<brevix::BXTag> backPackResourceTags,
                   std::vector<BackpackUpgradeData> backpackUpgradesData)
      : backPackResourceTags(std::move(backPackResourceTags)), backpackUpgradesData(std::move(backpackUpgradesData)) {}

  [[nodiscard]] std::string Title() const override { return "Backpack"; }

  // The resources that count against the backpack's capacity.
  [[nodiscard]] const std::vector<brevix::BXTag>& BackpackResourceTags() const { return backPackResourceTags; }
  [[nodiscard]] const std::vector<BackpackUpgradeData>& BackpackUpgradesData() const { return backpackUpgradesData; }

  [[nodiscard]] int GetBackpackLevelsCount() const { return static_cast<int>(backpackUpgradesData.size()); }
  // The entry at `level` clamped into the table; an empty record when it has no levels.
  [[nodiscard]] BackpackUpgradeData GetBackpackUpgradeData(int level) const;

 private:
  std::vector<brevix::BXTag> backPackResourceTags;
  std::vector<BackpackUpgradeData> backpackUpgradesData;

  static const platform::Registered registration_;
};

}  // namespace game
