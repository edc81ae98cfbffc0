/*
 * Serves saved progress from memory and writes changes through SaveService. Getters and setters
 * for resources, craft tools, the backpack and buildings go through a Loaded... helper, which
 * reads the store on first use and afterwards returns the cached record by reference. The level is
 * the exception: Init reads it at once. Init must run before the rest, as it checks the save
 * service that the others use unchecked.
 */
#include "game/services/SaveControllerService.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
constexpr int kResourceDefault = 0;
// A craft tool with no saved value counts as level 1, while the other values start from 0.
constexpr int kCraftToolDefault = 1;
constexpr int kBackpackDefault = 0;
constexpr int kLevelDefault = 0;
}  // namespace

const platform::Registered SaveControllerService::registration_ =
    platform::Reflect<SaveControllerService>("SaveControllerService")
        .Base<brevix::IBXService>()
        .Inject("_saveService", &SaveControllerService::_saveService)
        .InjectMethod("Init", &SaveControllerService::Init)
        .Register();

void SaveControllerService::Init() {
  if (_saveService == nullptr) throw std::logic_error("SaveControllerService needs a bound SaveService");
  // Read here because GetLevel is const and returns the field without loading anything.
  _level = _saveService->Load<int>(SaveKeys::Level, kLevelDefault);
  _isInitialized = true;
}

// The returned reference stays valid while other tags are added, since an unordered_map does not
// move its elements when it grows.
ResourceSaveContainer& SaveControllerService::LoadedResource(const brevix::BXTag& tag) {
  auto found = _resourcesSaveContainers.find(tag);
  if (found != _resourcesSaveContainers.end()) return found->second;
  // The record is inserted before the load so that its own Key() names the value to read.
  ResourceSaveContainer& record = _resourcesSaveContainers.emplace(tag, ResourceSaveContainer(tag)).first->second;
  record._currentValue = _saveService->Load<int>(record.Key(), kResourceDefault);
  return record;
}

CraftToolSaveContainer& SaveControllerService::LoadedCraftTool(const brevix::BXTag& tag) {
  auto found = _craftToolSaveContainers.find(tag);
  if (found != _craftToolSaveContainers.end()) return found->second;
  CraftToolSaveContainer& record = _craftToolSaveContainers.emplace(tag, CraftToolSaveContainer(tag)).first->second;
  record._currentValue = _saveService->Load<int>(record.Key(), kCraftToolDefault);
  return record;
}

BackpackSaveContainer& SaveControllerService::LoadedBackpack() {
  // A flag is needed because 0 is also a valid backpack level and cannot mean "not loaded".
  if (!_backpackSaveContainer.isLoaded) {
    _backpackSaveContainer._currentValue = _saveService->Load<int>(BackpackSaveContainer::Key(), kBackpackDefault);
    _backpackSaveContainer.isLoaded = true;
  }
  return _backpackSaveContainer;
}

UpgradableBuildingsContainer& SaveControllerService::LoadedBuildings() {
  if (!_upgradableBuildingsContainer.isLoaded) {
    _upgradableBuildingsContainer =
        _saveService->Load<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, UpgradableBuildingsContainer{});
    // Set after the assignment, which replaces the whole struct, flag included. With nothing saved
    // the default brings false, and without this line every call would load again.
    _upgradableBuildingsContainer.isLoaded = true;
  }
  return _upgradableBuildingsContainer;
}

int SaveControllerService::GetResource(const brevix::BXTag& tag) { return LoadedResource(tag)._currentValue; }

void SaveControllerService::SetResource(const brevix::BXTag& tag, int count) {
  // Loading first gives the comparison the stored value. For a resource never saved, a count of 0
  // equals the default and writes nothing, while 5 is written and creates the key.
  ResourceSaveContainer& record = LoadedResource(tag);
  if (record._currentValue == count) return;
  record._currentValue = count;
  _saveService->Save<int>(record.Key(), count);
}

bool SaveControllerService::HasResource(const brevix::BXTag& tag) const {
  // Looks only in the cache, as a const method cannot load; a resource saved in an earlier run
  // gives false until it is first read or set.
  auto found = _resourcesSaveContainers.find(tag);
  return found != _resourcesSaveContainers.end() && _saveService->Has(found->second.Key());
}

int SaveControllerService::GetCraftTool(const brevix::BXTag& tag) { return LoadedCraftTool(tag)._currentValue; }

void SaveControllerService::SetCraftTool(const brevix::BXTag& tag, int level) {
  CraftToolSaveContainer& record = LoadedCraftTool(tag);
  // For a tool never saved, level 1 matches the default and is not written; level 2 is.
  if (record._currentValue == level) return;
  record._currentValue = level;
  _saveService->Save<int>(record.Key(), level);
}

int SaveControllerService::GetBackpack() { return LoadedBackpack()._currentValue; }

void SaveControllerService::SetBackpack(int level) {
  BackpackSaveContainer& record = LoadedBackpack();
  if (record._currentValue == level) return;
  record._currentValue = level;
  _saveService->Save<int>(BackpackSaveContainer::Key(), level);
}

void SaveControllerService::SetLevel(int value) {
  _level = value;
  _saveService->Save<int>(SaveKeys::Level, value);
}

bool SaveControllerService::GetUpgradableBuilding(int id, UpgradableBuildingContainer& record) {
  const std::vector<UpgradableBuildingContainer>& containers = LoadedBuildings().containers;
  auto found = std::find_if(containers.begin(), containers.end(),
                            [id](const UpgradableBuildingContainer& saved) { return saved.id == id; });
  if (found == containers.end()) {
    // Clears whatever the caller's record held, so no old data passes for a saved building.
    record = UpgradableBuildingContainer{};
    return false;
  }
  record = *found;
  return true;
}

void SaveControllerService::SetUpgradableBuilding(int id, int currentLevel,
                                                  std::span<const BuildingResourceCount> currentResourceCounts) {
  UpgradableBuildingsContainer& list = LoadedBuildings();
  auto found = std::find_if(list.containers.begin(), list.containers.end(),
                            [id](const UpgradableBuildingContainer& saved) { return saved.id == id; });
  if (found == list.containers.end()) {
    list.containers.push_back(UpgradableBuildingContainer{});
    // The iterator is taken again because push_back may have reallocated the vector.
    found = std::prev(list.containers.end());
    found->id = id;
  }
  found->currentLevel = currentLevel;
  // The paid amounts are replaced, not merged: if Wood 3 and Stone 2 were recorded and the call
  // brings only Wood 5, Stone is gone.
  found->currentResourcesCounts.clear();
  for (const auto& [tag, count] : currentResourceCounts) {
    CurrentResourceCountContainer paid;
    paid.resourceTagName = tag;
    paid.count = count;
    found->currentResourcesCounts.push_back(std::move(paid));
  }
  // All buildings share one key, so a change to one rewrites the list.
  _saveService->Save<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, list);
}

void SaveControllerService::SetUpgradableBuildingAndLevel(int id, int currentLevel,
                                                          std::span<const BuildingResourceCount> currentResourceCounts,
                                                          int level) {
  // Both calls save on their own; running them inside the transaction is what joins their writes.
  // Capturing by reference works because WriteTogether runs the lambda before it returns.
  _saveService->WriteTogether([&] {
    SetUpgradableBuilding(id, currentLevel, currentResourceCounts);
    SetLevel(level);
  });
}

void SaveControllerService::ResetUpgradableBuilding() {
  // This also resets isLoaded, so the next access loads again and, with the key cleared, gets an
  // empty list.
  _upgradableBuildingsContainer = UpgradableBuildingsContainer{};
  _saveService->Clear(SaveKeys::UpgradableBuildings);
}

}  // namespace game
