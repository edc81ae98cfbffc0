/*
 * Shows the count of one resource, with a punch on a change and a shake on a shortage. Count
 * events write the label and _prevCount, while a backpack upgrade only redraws from the service.
 * The shake is a chain of three rotation steps, each starting the next when it completes. _tweener
 * holds the handle of the running step, which is how a request made meanwhile is recognised and
 * refused.
 */
#include "game/ui/CraftResourceCounterView.h"

#include <string>

#include "game/ui/CountPunch.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// The turn goes to -5 degrees, swings to 5 and back, then returns to 0: four moves of 0.2 s, 0.8 s
// in all, while the scale punch beside it lasts 0.5 s.
constexpr float kShakeAngle = 5.0f;
constexpr float kShakeStepSeconds = 0.2f;
constexpr int kShakeSwings = 2;
constexpr float kShakePunch = 0.2f;
constexpr float kShakePunchSeconds = 0.5f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1.0f;

}  // namespace

const platform::Registered CraftResourceCounterView::registration_ =
    platform::Reflect<CraftResourceCounterView>("CraftResourceCounterView")
        .Base<brevix::BXView>()
        .Field("containerObject", &CraftResourceCounterView::containerObject)
        .Field("craftResourceTag", &CraftResourceCounterView::craftResourceTag)
        .Field("counterLabel", &CraftResourceCounterView::counterLabel)
        .Inject("_craftResourcesService", &CraftResourceCounterView::_craftResourcesService)
        .Inject("_playerService", &CraftResourceCounterView::_playerService)
        .Inject("tweens", &CraftResourceCounterView::tweens_)
        .Register();

bool CraftResourceCounterView::IsShaking() const {
  const platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  return tweens != nullptr && tweens->IsActive(_tweener);
}

void CraftResourceCounterView::Init() {
  BXView::Init();
  if (_craftResourcesService == nullptr) return;
  countSubscription_ = _craftResourcesService->OnCraftResourceCountChanged.Subscribe(
      [this](const brevix::BXTag& tag, int count) { OnCountChanged(tag, count); });
  notEnoughSubscription_ =
      _craftResourcesService->OnCraftResourceNotEnough.Subscribe([this](const brevix::BXTag& tag) { Shake(tag); });
  // The player service is optional here; without it the counter still follows count and shortage
  // events.
  if (_playerService != nullptr) {
    backpackSubscription_ = _playerService->OnBackpackLevelUpgraded.Subscribe([this](int) { Refresh(); });
  }
  // Stored before the first draw, so the two counts are equal and the label does not punch when
  // the view starts.
  _prevCount = _craftResourcesService->GetResourceCount(craftResourceTag);
  OnCountChanged(craftResourceTag, _prevCount);
}

void CraftResourceCounterView::OnCountChanged(const brevix::BXTag& tag, int count) {
  // An event without a tag concerns every counter.
  if (!tag.IsNone() && tag != craftResourceTag) return;
  ShowContainer();
  if (counterLabel) {
    counterLabel->SetText(std::to_string(count));
    platform::Tweens* tweens = brevix::ModuleOf(tweens_);
    if (count != _prevCount && tweens != nullptr) PunchCount(*tweens, counterLabel->GetTransform());
  }
  // Updated even when there is no label or tween engine, so the next event is compared with the
  // latest count.
  _prevCount = count;
}

void CraftResourceCounterView::Refresh() {
  ShowContainer();
  if (counterLabel) counterLabel->SetText(std::to_string(_craftResourcesService->GetResourceCount(craftResourceTag)));
}

void CraftResourceCounterView::ShowContainer() {
  if (containerObject) containerObject->SetActive(_craftResourcesService->HasResource(craftResourceTag));
}

void CraftResourceCounterView::Shake(const brevix::BXTag& tag) {
  // The tag must match exactly here; an event without a tag gets no special treatment, unlike in
  // OnCountChanged.
  if (tag != craftResourceTag || IsShaking()) return;
  platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  if (tweens == nullptr) return;
  _tweener = ShakeStep(-kShakeAngle, 1, &CraftResourceCounterView::ShakeBack);
  platform::Transform& self = GetTransform();
  self.SetLocalScale(platform::Vec3(1.0f));
  // Runs beside the rotation and its handle is not kept, so IsShaking follows the rotation steps
  // alone.
  tweens->PunchScale(self, platform::Vec3(kShakePunch), kShakePunchSeconds, kVibrato, kElasticity);
}

// Starts one rotation and returns its handle, which the caller must store in _tweener because the
// kill handler compares against it. The tween engine is used without a null test, since Shake
// makes that test before the first step.
platform::TweenHandle CraftResourceCounterView::ShakeStep(float z, int loops,
                                                          void (CraftResourceCounterView::*next)()) {
  platform::Tweens& tweens = tweens_->Get();
  const platform::Tween step = tweens.LocalRotate(GetTransform(), platform::Vec3(0.0f, 0.0f, z), kShakeStepSeconds)
                                   .SetLoops(loops, platform::LoopType::Yoyo)
                                   .OnComplete([this, next] { (this->*next)(); });
  // Whatever kills a step (a count punch on this very object kills every tween
  // of it) ends the shake, so the next request can start one again.
  step.OnKill([this, handle = step.Handle()] {
    // If this runs after `next` has already stored the following step, the handles differ and the
    // new step is kept.
    if (_tweener == handle) _tweener = {};
  });
  return step.Handle();
}

void CraftResourceCounterView::ShakeBack() {
  // Two yoyo loops go from -5 to 5 and back to -5, so ShakeHome has only the last 5 degrees to
  // undo.
  _tweener = ShakeStep(kShakeAngle, kShakeSwings, &CraftResourceCounterView::ShakeHome);
}

void CraftResourceCounterView::ShakeHome() { _tweener = ShakeStep(0.0f, 1, &CraftResourceCounterView::EndShake); }

void CraftResourceCounterView::EndShake() { _tweener = {}; }

}  // namespace game
