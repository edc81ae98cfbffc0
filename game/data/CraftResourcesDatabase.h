#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXPrefab.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/CraftResourceData.h"
#include "game/data/Sprite.h"

namespace game {

// The resources of the wallet, each tag at most once.
class CraftResourcesDatabase final : public brevix::BXDatabase {
 public:
  static constexpr std::string_view DefaultFileName = "db_craft_resources";

  CraftResourcesDatabase() = default;
  explicit CraftResourcesDatabase(std::vector<game::CraftResourceData> craftResourcesData)
      : craftResourcesData(std::move(craftResourcesData)) {}

  [[nodiscard]] std::string Title() const override { return "Craft Resources Database"; }

  [[nodiscard]] const std::vector<game::CraftResourceData>& CraftResourceData() const { return craftResourcesData; }

  // The first record of the tag (by id); null for a tag the database lacks or a None tag.
  [[nodiscard]] const game::CraftResourceData* FindCraftResourceData(const brevix::BXTag& tag) const;
  // The record's price, icon and item template. A tag the database lacks gives
  // 0, no sprite and a None prefab, so a gap in the data shows as a missing
  // item rather than a crash.
  [[nodiscard]] int GetPrice(const brevix::BXTag& tag) const;
  [[nodiscard]] Sprite GetIcon(const brevix::BXTag& tag) const;
  [[nodiscard]] brevix::BXPrefab GetPrefab(const brevix::BXTag& tag) const;

 private:
  std::vector<game::CraftResourceData> craftResourcesData;

  static const platform::Registered registration_;
};

}  // namespace game
