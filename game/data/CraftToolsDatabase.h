#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/CraftToolData.h"
#include "game/data/CraftToolUpgradeData.h"

namespace game {

// The craft tools with their level tables, each tag once.
class CraftToolsDatabase final : public brevix::BXDatabase {
 public:
  static constexpr std::string_view DefaultFileName = "db_craft_tools";

  CraftToolsDatabase() = default;
  explicit CraftToolsDatabase(std::vector<CraftToolData> craftToolsData) : craftToolsData(std::move(craftToolsData)) {}

  [[nodiscard]] std::string Title() const override { return "Craft Tools Database"; }

  [[nodiscard]] const std::vector<CraftToolData>& CraftToolsData() const { return craftToolsData; }

  // The first record whose tag has the tag's id; null when none has.
  [[nodiscard]] const CraftToolData* FindCraftToolData(const brevix::BXTag& tag) const;
  // The same record; throws CraftToolNotFoundError ("Can't find craft tool in
  // database: {tag name}") when none has the tag, and so do the two below.
  [[nodiscard]] const CraftToolData& GetCraftToolData(const brevix::BXTag& tag) const;
  [[nodiscard]] int GetCraftToolLevelsCount(const brevix::BXTag& tag) const;
  // The tool's entry at `level` clamped into its table; an empty record when it has no levels.
  [[nodiscard]] CraftToolUpgradeData GetCraftToolUpgradeData(const brevix::BXTag& tag, int level) const;

 private:
  std::vector<CraftToolData> craftToolsData;

  static const platform::Registered registration_;
};

}  // namespace game
