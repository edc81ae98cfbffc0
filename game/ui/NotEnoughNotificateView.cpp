/*
 * Turns a shortage signal into a short notice on one label. Notify starts the showing tweens and a
 * delayed hiding tween together, and keeps only the handle of the hiding one, which stands for the
 * whole notice until Rest clears it. Rest also returns the label to the position recorded in Init.
 */
#include "game/ui/NotEnoughNotificateView.h"

#include "game/data/generated/BXTags.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

constexpr float kShowSeconds = 0.5f;
// Counted from the request, not from the end of the growth: the label grows until 0.5 s, stays
// until 2.5 s and is gone at 2.7 s.
constexpr float kHideDelaySeconds = 2.5f;
constexpr float kHideSeconds = 0.2f;

}  // namespace

const platform::Registered NotEnoughNotificateView::registration_ =
    platform::Reflect<NotEnoughNotificateView>("NotEnoughNotificateView")
        .Base<brevix::BXView>()
        .Field("text", &NotEnoughNotificateView::text)
        .Inject("_craftResourcesService", &NotEnoughNotificateView::_craftResourcesService)
        .Inject("tweens", &NotEnoughNotificateView::tweens_)
        .Register();

std::string NotEnoughNotificateView::NoticeText(const brevix::BXTag& tag) {
  std::string notice = "Not enough ";
  if (tag == BXTags::Resource_Money) {
    notice += "money";
  } else if (tag == BXTags::Resource_Rock) {
    notice += "stones";
  } else if (tag == BXTags::Resource_Wood) {
    notice += "wood";
  }
  return notice;
}

bool NotEnoughNotificateView::IsShowing() const {
  const platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  return tweens != nullptr && tweens->IsActive(_tweener);
}

void NotEnoughNotificateView::Init() {
  BXView::Init();
  // Recorded before any notice can move the label, since Rest returns it to this position.
  if (text) _startPosition = text->GetTransform().LocalPosition();
  if (_craftResourcesService == nullptr) return;
  notEnoughSubscription_ =
      _craftResourcesService->OnCraftResourceNotEnough.Subscribe([this](const brevix::BXTag& tag) { Notify(tag); });
}

void NotEnoughNotificateView::Notify(const brevix::BXTag& tag) {
  platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  if (!text || tweens == nullptr || IsShowing()) return;
  text->SetText(NoticeText(tag));
  platform::Transform& label = text->GetTransform();
  tweens->LocalMove(label, platform::Vec3(0.0f), kShowSeconds);
  tweens->Scale(label, 1.0f, kShowSeconds);
  const platform::Tween hide = tweens->Scale(label, 0.0f, kHideSeconds).SetDelay(kHideDelaySeconds);
  _tweener = hide.Handle();
  hide.OnComplete([this] { Rest(); });
  // Killed by anyone else, the notice still rests and the next request is heard.
  hide.OnKill([this, handle = hide.Handle()] {
    // Once Rest has run on completion _tweener is empty, so a kill reported after that no longer
    // matches and does nothing.
    if (_tweener == handle) Rest();
  });
}

void NotEnoughNotificateView::Rest() {
  if (text) text->GetTransform().SetLocalPosition(_startPosition);
  _tweener = {};
}

}  // namespace game
