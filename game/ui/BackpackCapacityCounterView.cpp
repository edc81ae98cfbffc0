/*
 * Keeps one label showing the backpack's load against its capacity. Two signals drive it: a
 * resource count change that passes the tag filter redraws the label and may punch it, while a
 * backpack upgrade redraws it without a punch. Both paths read the load afresh from the player
 * service and leave it in _resourcesCount, which the next count change is compared with.
 */
#include "game/ui/BackpackCapacityCounterView.h"

#include <algorithm>
#include <string>

#include "game/ui/CountPunch.h"
#include "platform/tween/Tweens.h"

namespace game {

const platform::Registered BackpackCapacityCounterView::registration_ =
    platform::Reflect<BackpackCapacityCounterView>("BackpackCapacityCounterView")
        .Base<brevix::BXView>()
        .Field("craftResourceTags", &BackpackCapacityCounterView::craftResourceTags)
        .Field("counterLabel", &BackpackCapacityCounterView::counterLabel)
        .Inject("_craftResourcesService", &BackpackCapacityCounterView::_craftResourcesService)
        .Inject("_playerService", &BackpackCapacityCounterView::_playerService)
        .Inject("tweens", &BackpackCapacityCounterView::tweens_)
        .Register();

void BackpackCapacityCounterView::Init() {
  BXView::Init();
  // The handlers below use the player service without testing it again, so nothing is subscribed
  // when it is missing.
  if (_playerService == nullptr) return;
  if (_craftResourcesService != nullptr) {
    countSubscription_ = _craftResourcesService->OnCraftResourceCountChanged.Subscribe(
        [this](const brevix::BXTag& tag, int) { OnCountChanged(tag); });
  }
  backpackSubscription_ = _playerService->OnBackpackLevelUpgraded.Subscribe([this](int) { Refresh(); });
  // Stores the starting load as well, so the first count change punches only if the load differs
  // from it.
  Refresh();
}

bool BackpackCapacityCounterView::Concerns(const brevix::BXTag& tag) const {
  // Not the general tag test: there an empty requirement list matches everything.
  return std::any_of(craftResourceTags.begin(), craftResourceTags.end(),
                     [&](const brevix::BXTag& listed) { return listed.IsNone() || listed == tag; });
}

void BackpackCapacityCounterView::OnCountChanged(const brevix::BXTag& tag) {
  if (!Concerns(tag)) return;
  const int items = _playerService->GetCurrentBackpackItemsCount();
  ShowLoad(items);
  platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  // Compared before _resourcesCount is overwritten: a load going from 7 to 8 punches, while an
  // event that leaves it at 8 only rewrites the text.
  if (items != _resourcesCount && counterLabel && tweens != nullptr) PunchCount(*tweens, counterLabel->GetTransform());
  _resourcesCount = items;
}

void BackpackCapacityCounterView::Refresh() {
  const int items = _playerService->GetCurrentBackpackItemsCount();
  ShowLoad(items);
  _resourcesCount = items;
}

void BackpackCapacityCounterView::ShowLoad(int items) {
  if (counterLabel) {
    counterLabel->SetText(std::to_string(items) + " / " + std::to_string(_playerService->GetCurrentBackpackCapacity()));
  }
}

}  // namespace game
