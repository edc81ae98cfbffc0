#pragma once

#include <unordered_map>
#include <unordered_set>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/keys/BXPrefab.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/CraftResourceData.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/Sprite.h"
#include "game/services/SaveControllerService.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/core/Task.h"

namespace game {

// The wallet: the amounts of money, wood and rock the player holds, saved
// through the bookkeeping on every change.
class CraftResourcesService final : public platform::Object, public brevix::IBXService {
 public:
  // (resource, new total), after the new total is saved.
  platform::Signal<const brevix::BXTag&, int> OnCraftResourceCountChanged;
  platform::Signal<const brevix::BXTag&> OnCraftResourceNotEnough;

  // Waits, one main-loop turn at a time, until the bookkeeping is initialised,
  // then maps the database and takes the saved counts.
  platform::Task<> Init();
  // Whether the saved counts have been taken.
  [[nodiscard]] bool IsSetUp() const { return _isSetUp; }

  // 0 for a tag the wallet has never held.
  [[nodiscard]] int GetResourceCount(const brevix::BXTag& tag) const;
  // Adds a signed amount; the total has no lower bound, callers check first.
  void AddResource(const brevix::BXTag& tag, int count);
  void ResetResource(const brevix::BXTag& tag);
  [[nodiscard]] bool HasResource(const brevix::BXTag& tag) const;
  void NotEnoughResource(const brevix::BXTag& tag);

  // Null when the database has no such tag.
  [[nodiscard]] const CraftResourceData* GetCraftResourceData(const brevix::BXTag& tag) const;
  // A tag the database lacks gives 0, no sprite and a None prefab.
  [[nodiscard]] int GetPrice(const brevix::BXTag& tag) const;
  [[nodiscard]] Sprite GetIcon(const brevix::BXTag& tag) const;
  [[nodiscard]] brevix::BXPrefab GetPrefab(const brevix::BXTag& tag) const;

 private:
  // Runs once, either at the end of Init's wait or at the first change after
  // the bookkeeping became ready, whichever comes first.
  void CompleteSetUp();

  std::unordered_map<brevix::BXTag, int> _craftResourcesCount;
  std::unordered_map<brevix::BXTag, CraftResourceData> _craftResourceMapping;
  SaveControllerService* _saveControllerService = nullptr;
  CraftResourcesDatabase* _database = nullptr;
  bool _isSetUp = false;
  // Tags changed before the saved counts were known, so not saved yet: saving
  // them then would overwrite the stored count with a partial total.
  std::unordered_set<brevix::BXTag> _unsavedTags;

  static const platform::Registered registration_;
};

}  // namespace game
