#pragma once

#include <string>

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/CraftResourcesService.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// A label in the world that tells the player which resource is missing
// ("Not enough wood"): it grows in at its parent's origin, stays for a few
// seconds, shrinks away and goes back to where it rests (authored at scale
// 0). While one notice is on screen further requests are dropped.
class NotEnoughNotificateView final : public brevix::BXView {
 public:
  // Authored.
  platform::ObjRef<platform::ui::Text> text;

  // The text a request for `tag` shows.
  [[nodiscard]] static std::string NoticeText(const brevix::BXTag& tag);
  [[nodiscard]] bool IsShowing() const;

 protected:
  void Init() override;

 private:
  void Notify(const brevix::BXTag& tag);
  void Rest();

  CraftResourcesService* _craftResourcesService = nullptr;
  platform::Vec3 _startPosition{0.0f};
  // The hiding tween of the notice on screen; empty when none is, also once it was killed.
  platform::TweenHandle _tweener;

  platform::Subscription notEnoughSubscription_;

  // The tween engine bound in the container; without one the effects are skipped.
  brevix::BXEngineModule<platform::Tweens>* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
