#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXTypeContainer.h"
#include "framework/pools/BXPoolData.h"
#include "platform/assets/DataAssets.h"

namespace platform {
class AssetStore;
}  // namespace platform

namespace brevix {

// One pooled template of the pools database: its key entry and its pool data.
class BXPrefabContainer final : public BXTypeContainer {
 public:
  BXPrefabContainer() = default;
  // Data read from the data file `prefabData` names.
  BXPrefabContainer(std::string name, std::string id, platform::DataRef prefabData)
      : BXTypeContainer(std::move(name), std::move(id)), _prefabData(std::move(prefabData)) {}
  // Data made in code.
  BXPrefabContainer(std::string name, std::string id, std::shared_ptr<const BXPrefabData> prefabData)
      : BXTypeContainer(std::move(name), std::move(id)), _loadedPrefabData(std::move(prefabData)), _loaded(true) {}

  // The entry's pool data (a BXSplitPrefabData for per-scene pools), or null
  // for none. Data named by file is read through `store` the first time it is
  // asked for; a file that cannot be read is reported and reads as none.
  // Without a store, data not read yet reads as none and is read later.
  [[nodiscard]] const BXPrefabData* PrefabData(platform::AssetStore* store) const;
  [[nodiscard]] const platform::DataRef& PrefabDataFile() const { return _prefabData; }

 private:
  platform::DataRef _prefabData;
  mutable std::shared_ptr<const BXPrefabData> _loadedPrefabData;
  mutable bool _loaded = false;

  static const platform::Registered registration_;
};

// A group of pooled templates ("Craft Resource").
class BXPrefabsGroupContainer final : public BXTypeContainer {
 public:
  BXPrefabsGroupContainer() = default;
  BXPrefabsGroupContainer(std::string name, std::string id, std::vector<BXPrefabContainer> prefabContainers)
      : BXTypeContainer(std::move(name), std::move(id)), _prefabContainers(std::move(prefabContainers)) {}

  [[nodiscard]] const std::vector<BXPrefabContainer>& PrefabContainers() const { return _prefabContainers; }

 private:
  std::vector<BXPrefabContainer> _prefabContainers;

  static const platform::Registered registration_;
};

// The pooled templates by group; the source of the BXPrefabs table.
class BXPoolsDatabase final : public BXDatabase {
 public:
  static constexpr std::string_view DefaultFileName = "db_pools";

  BXPoolsDatabase() = default;
  explicit BXPoolsDatabase(std::vector<BXPrefabsGroupContainer> groups) : _prefabsGroupContainers(std::move(groups)) {}

  [[nodiscard]] std::string Title() const override { return "Pools"; }
  // One record, "BXPrefabs": every entry's id to "Group/Entry", with or without data.
  [[nodiscard]] std::vector<BXGenerationData> Generate() const override;

  [[nodiscard]] const std::vector<BXPrefabsGroupContainer>& PrefabsGroupContainers() const {
    return _prefabsGroupContainers;
  }

 private:
  std::vector<BXPrefabsGroupContainer> _prefabsGroupContainers;

  static const platform::Registered registration_;
};

}  // namespace brevix
