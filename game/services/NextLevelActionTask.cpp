#include "game/services/NextLevelActionTask.h"

#include <array>
#include <utility>
#include <vector>

#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/EconomyJournal.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveKeys.h"
#include "game/services/SaveService.h"
#include "game/services/WriteTogetherIfSaved.h"

namespace game {

const platform::Registered NextLevelActionTask::registration_ =
    platform::Reflect<NextLevelActionTask>("NextLevelActionTask").Base<brevix::BXActionTask>().Register();

void NextLevelActionTask::Init(brevix::IBXContainer* container) {
  _craftResourcesService = container->Resolve<CraftResourcesService>();
  _saveControllerService = container->Resolve<SaveControllerService>();
  _saveService = container->Resolve<SaveService>();
}

void NextLevelActionTask::OnExecute() { ResetProgress(++_run).Forget(); }

platform::Task<> NextLevelActionTask::ResetProgress(std::uint64_t run) {
  // A graph destroyed meanwhile (its scene unloaded) takes the routine with it.
  co_await platform::BindOwner(*this);
  co_await platform::WaitSeconds(kDelaySeconds);
  const std::array<const brevix::BXTag*, 3> emptied = {&BXTags::Resource_Money, &BXTags::Resource_Wood,
                                                       &BXTags::Resource_Rock};
  std::vector<std::pair<const brevix::BXTag*, int>> held;
  if (_craftResourcesService != nullptr) {
    for (const brevix::BXTag* tag : emptied) held.emplace_back(tag, _craftResourcesService->GetResourceCount(*tag));
  }
  economy_journal::ProgressReset(held);
  auto reset = [this, &emptied] {
    if (_saveControllerService != nullptr) _saveControllerService->SetLevel(0);
    if (_craftResourcesService != nullptr) {
      for (const brevix::BXTag* tag : emptied) _craftResourcesService->ResetResource(*tag);
    }
    if (_saveControllerService != nullptr) _saveControllerService->ResetUpgradableBuilding();
    if (_saveService != nullptr) {
      _saveService->Clear(SaveKeys::CurrentTaskIndex);
      _saveService->Clear(SaveKeys::CurrentTaskProgress);
    }
  };
  // All of it or nothing: a crash halfway would leave an emptied wallet beside a finished chain and built buildings.
  WriteTogetherIfSaved(_saveService, reset);
  // Only the execution that started this routine ends: a later one ends with its own.
  if (run == _run) EndAction(true);
}

}  // namespace game
