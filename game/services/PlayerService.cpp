/*
 * Holds the tool levels, backpack level and energy, and combines them with the two databases to
 * answer questions about upgrades and capacity. Level setters work in two phases: before set-up
 * they park the level in memory, afterwards they save it, and both ways they announce it. Set-up
 * loads the saved levels and replays the parked ones through the same setters, which is how those
 * get saved. It is started by Init or by the first setter called once the bookkeeping is ready.
 * Energy stays outside this scheme.
 */
#include "game/services/PlayerService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/context/BXDebug.h"
#include "framework/core/tags/HasTag.h"

namespace game {

const platform::Registered PlayerService::registration_ =
    platform::Reflect<PlayerService>("PlayerService")
        .Base<brevix::IBXService>()
        .Inject("_craftToolsDatabase", &PlayerService::_craftToolsDatabase)
        .Inject("_backpackDatabase", &PlayerService::_backpackDatabase)
        .Inject("_craftToolsService", &PlayerService::_craftToolsService)
        .Inject("_saveService", &PlayerService::_saveService)
        .Inject("_saveControllerService", &PlayerService::_saveControllerService)
        .InjectMethod("Init", &PlayerService::Init)
        .Register();

platform::Task<> PlayerService::Init() {
  co_await platform::BindOwner(*this);
  if (_saveControllerService == nullptr) {
    brevix::BXDebug::LogError("The player service has no save bookkeeping bound; it keeps no saved levels");
    co_return;
  }
  while (!_saveControllerService->IsInitialized()) co_await platform::NextFrame{};
  CompleteSetUp();
}

void PlayerService::CompleteSetUp() {
  if (_isSetUp) return;
  // Must precede the setter calls below: they go through TrySetUp, which would re-enter here, and
  // they save only when the flag is up.
  _isSetUp = true;
  for (const CraftToolData& record : CraftTools().CraftToolsData()) {
    _craftToolLevelsData.emplace_back(record.Tag(), _saveControllerService->GetCraftTool(record.Tag()));
  }
  // A held level beats the saved one: with 2 saved and 3 held, 3 is stored and announced. With
  // nothing held, the saved 2 is announced, so listeners learn the loaded level.
  SetBackpackLevel(heldBackpackLevel_.value_or(_saveControllerService->GetBackpack()));
  heldBackpackLevel_.reset();
  // Runs after the tools are listed, because SetCraftToolLevel now changes listed entries only.
  // The exchange empties the member and lets the loop walk its own copy.
  for (const CraftToolLevelData& held : std::exchange(heldToolLevels_, {})) SetCraftToolLevel(held.Tag(), held.Level);
}

bool PlayerService::TrySetUp() {
  if (!_isSetUp && _saveControllerService != nullptr && _saveControllerService->IsInitialized()) CompleteSetUp();
  return _isSetUp;
}

const CraftToolsDatabase& PlayerService::CraftTools() const {
  if (_craftToolsDatabase == nullptr) throw std::logic_error("PlayerService has no craft tools database bound");
  return *_craftToolsDatabase;
}

const BackpackDatabase& PlayerService::Backpack() const {
  if (_backpackDatabase == nullptr) throw std::logic_error("PlayerService has no backpack database bound");
  return *_backpackDatabase;
}

const CraftToolData& PlayerService::GetCraftToolData(const brevix::BXTag& tag) const {
  return CraftTools().GetCraftToolData(tag);
}

int PlayerService::GetCraftToolLevelsCount(const brevix::BXTag& tag) const {
  return CraftTools().GetCraftToolLevelsCount(tag);
}

CraftToolUpgradeData PlayerService::GetCraftToolUpgradeData(const brevix::BXTag& tag, int level) const {
  return CraftTools().GetCraftToolUpgradeData(tag, level);
}

int PlayerService::GetCraftToolLevel(const brevix::BXTag& tag) const {
  // Reading the held list before set-up lets an early upgrade be seen at once.
  const auto& levels = _isSetUp ? _craftToolLevelsData : heldToolLevels_;
  auto found = std::find_if(levels.begin(), levels.end(), [&](const CraftToolLevelData& entry) {
    return brevix::BXExtensions::HasTag(&entry.Tag(), &tag);
  });
  return found != levels.end() ? found->Level : 0;
}

void PlayerService::SetCraftToolLevel(const brevix::BXTag& tag, int level) {
  if (!TrySetUp()) {
    // A tool the database lacks is dropped without a signal, as happens after set-up when no entry
    // matches.
    if (CraftTools().FindCraftToolData(tag) == nullptr) return;
    auto held = std::find_if(heldToolLevels_.begin(), heldToolLevels_.end(),
                             [&](const CraftToolLevelData& entry) { return entry.Tag() == tag; });
    if (held == heldToolLevels_.end()) {
      heldToolLevels_.emplace_back(tag, level);
    } else {
      // One entry per tag, so raising a tool to 2 and then 3 replays only 3.
      held->Level = level;
    }
    OnCraftToolLevelUpgraded.Raise(tag);
    return;
  }
  for (CraftToolLevelData& entry : _craftToolLevelsData) {
    if (!brevix::BXExtensions::HasTag(&entry.Tag(), &tag)) continue;
    entry.Level = level;
    _saveControllerService->SetCraftTool(tag, level);
    OnCraftToolLevelUpgraded.Raise(tag);
  }
}

int PlayerService::GetBackpackLevelsCount() const { return Backpack().GetBackpackLevelsCount(); }

BackpackUpgradeData PlayerService::GetBackpackUpgradeData(int level) const {
  return Backpack().GetBackpackUpgradeData(level);
}

void PlayerService::SetBackpackLevel(int level) {
  // Set-up has to run before the assignment, since it assigns a level itself: with 2 saved and 4
  // requested, the field goes to 2 and then 4. The other order would leave 2 in it.
  const bool setUp = TrySetUp();
  _backpackLevel = level;
  if (setUp) {
    _saveControllerService->SetBackpack(level);
  } else {
    // An optional keeps "no early upgrade" apart from a held level of 0.
    heldBackpackLevel_ = level;
  }
  OnBackpackLevelUpgraded.Raise(level);
}

int PlayerService::GetCurrentBackpackCapacity() const { return GetBackpackUpgradeData(_backpackLevel).Capacity(); }

int PlayerService::GetCurrentBackpackItemsCount() const {
  int items = 0;
  // _craftToolsService is the wallet, so nothing is counted separately for the backpack: 7 of one
  // carried resource and 5 of another give 12.
  for (const brevix::BXTag& tag : Backpack().BackpackResourceTags()) items += _craftToolsService->GetResourceCount(tag);
  return items;
}

bool PlayerService::HasTagInBackpack(const brevix::BXTag& tag) const {
  return brevix::BXExtensions::HasTag(std::span<const brevix::BXTag>(Backpack().BackpackResourceTags()), &tag);
}

void PlayerService::SetCurrentEnergyCount(int energy) {
  if (energy == _currentEnergyCount) return;
  _currentEnergyCount = energy;
  OnEnergyCountUpdated.Raise(energy);
}

}  // namespace game
