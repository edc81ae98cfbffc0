#pragma once

#include <concepts>
#include <span>
#include <unordered_map>
#include <utility>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/SaveCacheRecords.h"
#include "game/services/SaveService.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "platform/core/Object.h"

namespace game {

// One paid amount of a building: units of a resource paid towards its next level.
using BuildingResourceCount = std::pair<brevix::BXTag, int>;

// What SetUpgradableBuilding reads of a building: its level and the amounts
// paid so far, in the order their tags were first paid.
template <class Building>
concept SavableBuilding = requires(const Building& building) {
  { building.currentLevel } -> std::convertible_to<int>;
  {building.currentResourceCounts.begin()};
  {building.currentResourceCounts.end()};
};

// Bookkeeping of the saved progress: the resource counts, craft tool levels,
// backpack level, level reached and building records, each loaded on first
// use and kept in memory; a count or level is written only when it changes.
class SaveControllerService final : public platform::Object, public brevix::IBXService {
 public:
  void Init();
  [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

  [[nodiscard]] int GetResource(const brevix::BXTag& tag);
  void SetResource(const brevix::BXTag& tag, int count);
  // True only for a resource loaded in this run whose key the store holds.
  [[nodiscard]] bool HasResource(const brevix::BXTag& tag) const;

  [[nodiscard]] int GetCraftTool(const brevix::BXTag& tag);
  void SetCraftTool(const brevix::BXTag& tag, int level);

  [[nodiscard]] int GetBackpack();
  void SetBackpack(int level);

  [[nodiscard]] int GetLevel() const { return _level; }
  // Written even when unchanged.
  void SetLevel(int value);

  // A copy of the first saved record with this id; false with a new empty
  // record when there is none.
  bool GetUpgradableBuilding(int id, UpgradableBuildingContainer& record);
  // Records the building's level and paid amounts under `id` and writes the whole list.
  void SetUpgradableBuilding(int id, int currentLevel, std::span<const BuildingResourceCount> currentResourceCounts);
  template <SavableBuilding Building>
  void SetUpgradableBuilding(int id, const Building& building) {
    std::vector<BuildingResourceCount> counts;
    for (const auto& [tag, count] : building.currentResourceCounts) counts.emplace_back(tag, count);
    SetUpgradableBuilding(id, building.currentLevel, counts);
  }
  // Records the building and the level reached, committed together: a
  // restart never sees the one without the other.
  void SetUpgradableBuildingAndLevel(int id, int currentLevel,
                                     std::span<const BuildingResourceCount> currentResourceCounts, int level);
  template <SavableBuilding Building>
  void SetUpgradableBuildingAndLevel(int id, const Building& building, int level) {
    std::vector<BuildingResourceCount> counts;
    for (const auto& [tag, count] : building.currentResourceCounts) counts.emplace_back(tag, count);
    SetUpgradableBuildingAndLevel(id, building.currentLevel, counts, level);
  }
  // Forgets every building record, in memory and in the store.
  void ResetUpgradableBuilding();

 private:
  ResourceSaveContainer& LoadedResource(const brevix::BXTag& tag);
  CraftToolSaveContainer& LoadedCraftTool(const brevix::BXTag& tag);
  BackpackSaveContainer& LoadedBackpack();
  UpgradableBuildingsContainer& LoadedBuildings();

  SaveService* _saveService = nullptr;
  std::unordered_map<brevix::BXTag, ResourceSaveContainer> _resourcesSaveContainers;
  std::unordered_map<brevix::BXTag, CraftToolSaveContainer> _craftToolSaveContainers;
  BackpackSaveContainer _backpackSaveContainer;
  UpgradableBuildingsContainer _upgradableBuildingsContainer;
  int _level = 0;
  bool _isInitialized = false;

  static const platform::Registered registration_;
};

}  // namespace game
