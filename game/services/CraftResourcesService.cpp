/*
 * Keeps a running total per resource tag and, once the saved counts are merged in, writes every
 * new total through the save bookkeeping. Init waits for that bookkeeping, but a change arriving
 * after it is ready completes the set-up first. Earlier changes add up in memory, and their tags
 * are remembered for the set-up to save. Resets take the same path as additions, so clamping,
 * saving and announcing happen in one place. Database records are copied at set-up, so record
 * lookups find nothing before then.
 */
#include "game/services/CraftResourcesService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "framework/core/context/BXDebug.h"
#include "game/data/generated/BXTags.h"

namespace game {

const platform::Registered CraftResourcesService::registration_ =
    platform::Reflect<CraftResourcesService>("CraftResourcesService")
        .Base<brevix::IBXService>()
        .Inject("_saveControllerService", &CraftResourcesService::_saveControllerService)
        .Inject("_database", &CraftResourcesService::_database)
        .InjectMethod("Init", &CraftResourcesService::Init)
        .Register();

platform::Task<> CraftResourcesService::Init() {
  // Ties the routine to this object, because the wait below reads its members on every turn.
  co_await platform::BindOwner(*this);
  if (_saveControllerService == nullptr) {
    brevix::BXDebug::LogError("The wallet has no save bookkeeping bound; it keeps no saved counts");
    co_return;
  }
  while (!_saveControllerService->IsInitialized()) co_await platform::NextFrame{};
  CompleteSetUp();
}

void CraftResourcesService::CompleteSetUp() {
  if (_isSetUp) return;
  // Raised before the work because AddResource tests it: left down, each call below would start
  // the set-up again without end.
  _isSetUp = true;
  if (_database != nullptr) {
    for (const CraftResourceData& record : _database->CraftResourceData()) {
      if (!_craftResourceMapping.try_emplace(record.Tag(), record).second) {
        brevix::BXDebug::LogWarning("The craft resources database lists {0} twice; the first record is used",
                                    record.Tag().Name());
      }
    }
  } else {
    brevix::BXDebug::LogError("The wallet has no craft resources database bound");
  }
  for (const brevix::BXTag* tag : {&BXTags::Resource_Money, &BXTags::Resource_Wood, &BXTags::Resource_Rock}) {
    // Adds the saved count to what was gathered earlier: with 50 saved and 5 picked up, the total
    // becomes 55 and is written at once. A saved 0 raises no signal, but the total is still
    // written.
    AddResource(*tag, _saveControllerService->GetResource(*tag));
  }
  // What changed earlier was held in memory only: the saved counts above have
  // been added to it, so the totals are complete and can be written now.
  for (const brevix::BXTag& tag : _unsavedTags) _saveControllerService->SetResource(tag, _craftResourcesCount[tag]);
  _unsavedTags.clear();
}

int CraftResourcesService::GetResourceCount(const brevix::BXTag& tag) const {
  auto found = _craftResourcesCount.find(tag);
  return found != _craftResourcesCount.end() ? found->second : 0;
}

namespace {
// Counts stop at the ends of the saved int's range instead of wrapping round,
// symmetric so that taking a whole count away is always exact.
int SaturatingSum(int held, int added) {
  // The sum is widened before adding, so 2147483600 plus 100 reaches the clamp as 2147483700 and
  // comes out as 2147483647.
  constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::int64_t{held} + added, -kLimit, kLimit));
}
}  // namespace

void CraftResourcesService::AddResource(const brevix::BXTag& tag, int count) {
  if (!_isSetUp && _saveControllerService != nullptr && _saveControllerService->IsInitialized()) CompleteSetUp();
  int& held = _craftResourcesCount[tag];
  held = SaturatingSum(held, count);
  const int total = held;
  if (_isSetUp) {
    _unsavedTags.erase(tag);
    _saveControllerService->SetResource(tag, total);
  } else if (count != 0) {
    _unsavedTags.insert(tag);
  }
  // Raised last, so a listener that reads the count gets the new total. A change of 0 is silent.
  if (count != 0) OnCraftResourceCountChanged.Raise(tag, total);
}

void CraftResourcesService::ResetResource(const brevix::BXTag& tag) { AddResource(tag, -GetResourceCount(tag)); }

bool CraftResourcesService::HasResource(const brevix::BXTag& tag) const {
  return _saveControllerService != nullptr && _saveControllerService->HasResource(tag);
}

void CraftResourcesService::NotEnoughResource(const brevix::BXTag& tag) { OnCraftResourceNotEnough.Raise(tag); }

// The pointer leads into the wallet's own map, whose entries are not removed once set-up has
// filled it.
const CraftResourceData* CraftResourcesService::GetCraftResourceData(const brevix::BXTag& tag) const {
  auto found = _craftResourceMapping.find(tag);
  return found != _craftResourceMapping.end() ? &found->second : nullptr;
}

int CraftResourcesService::GetPrice(const brevix::BXTag& tag) const { return PriceOf(GetCraftResourceData(tag)); }

Sprite CraftResourcesService::GetIcon(const brevix::BXTag& tag) const { return IconOf(GetCraftResourceData(tag)); }

brevix::BXPrefab CraftResourcesService::GetPrefab(const brevix::BXTag& tag) const {
  return PrefabOf(GetCraftResourceData(tag));
}

}  // namespace game
