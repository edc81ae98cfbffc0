#pragma once

#include <optional>
#include <vector>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/BackpackUpgradeData.h"
#include "game/data/CraftToolData.h"
#include "game/data/CraftToolUpgradeData.h"
#include "game/data/CraftToolsDatabase.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/CraftToolLevelData.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/core/Task.h"

namespace game {

// The player's progression: a level per craft tool, the backpack level and
// the capacity that follows from it, and the current energy (never saved).
class PlayerService final : public platform::Object, public brevix::IBXService {
 public:
  platform::Signal<int> OnBackpackLevelUpgraded;
  platform::Signal<const brevix::BXTag&> OnCraftToolLevelUpgraded;
  platform::Signal<int> OnEnergyCountUpdated;

  // Waits, one main-loop turn at a time, until the bookkeeping is initialised,
  // then takes the saved tool and backpack levels.
  platform::Task<> Init();
  // Whether the saved levels have been taken.
  [[nodiscard]] bool IsSetUp() const { return _isSetUp; }

  // The first record whose tag matches; throws CraftToolNotFoundError
  // ("Can't find craft tool in database: {0}") when none does, and so do the two below.
  [[nodiscard]] const CraftToolData& GetCraftToolData(const brevix::BXTag& tag) const;
  [[nodiscard]] int GetCraftToolLevelsCount(const brevix::BXTag& tag) const;
  // The entry at `level` clamped into the tool's table.
  [[nodiscard]] CraftToolUpgradeData GetCraftToolUpgradeData(const brevix::BXTag& tag, int level) const;
  // 0 for a tool that is not listed, and before set-up has finished unless
  // the tool was upgraded in the meantime.
  [[nodiscard]] int GetCraftToolLevel(const brevix::BXTag& tag) const;
  // Before set-up the level is held and announced, and takes the place of the
  // saved one when set-up runs: the upgrade has been paid for.
  void SetCraftToolLevel(const brevix::BXTag& tag, int level);

  [[nodiscard]] int GetBackpackLevelsCount() const;
  // The entry at `level` clamped into the backpack's table.
  [[nodiscard]] BackpackUpgradeData GetBackpackUpgradeData(int level) const;
  [[nodiscard]] int GetBackpackLevel() const { return _backpackLevel; }
  // Raises OnBackpackLevelUpgraded even when the level is unchanged. Before
  // set-up the level is held, as a tool's is.
  void SetBackpackLevel(int level);
  [[nodiscard]] int GetCurrentBackpackCapacity() const;
  // The wallet's counts of the resources the backpack carries.
  [[nodiscard]] int GetCurrentBackpackItemsCount() const;
  [[nodiscard]] bool HasTagInBackpack(const brevix::BXTag& tag) const;

  [[nodiscard]] int GetCurrentEnergyCount() const { return _currentEnergyCount; }
  // Raises OnEnergyCountUpdated only when the value changes.
  void SetCurrentEnergyCount(int energy);

 private:
  [[nodiscard]] const CraftToolsDatabase& CraftTools() const;
  [[nodiscard]] const BackpackDatabase& Backpack() const;
  // Runs once, either at the end of Init's wait or at the first upgrade after
  // the bookkeeping became ready, whichever comes first.
  void CompleteSetUp();
  // Completes the set-up when the bookkeeping is ready; whether it is done.
  bool TrySetUp();

  CraftToolsDatabase* _craftToolsDatabase = nullptr;
  BackpackDatabase* _backpackDatabase = nullptr;
  CraftResourcesService* _craftToolsService = nullptr;
  SaveService* _saveService = nullptr;
  SaveControllerService* _saveControllerService = nullptr;
  std::vector<CraftToolLevelData> _craftToolLevelsData;
  int _backpackLevel = 0;
  int _currentEnergyCount = 0;
  bool _isSetUp = false;
  // Upgrades made before the saved levels were known; they win over the saved ones.
  std::vector<CraftToolLevelData> heldToolLevels_;
  std::optional<int> heldBackpackLevel_;

  static const platform::Registered registration_;
};

}  // namespace game
