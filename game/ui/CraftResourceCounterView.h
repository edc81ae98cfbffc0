#pragma once

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// The HUD's count of one resource. Its panel appears once the resource was
// ever saved; the number punches whenever it changes, and the whole counter
// shakes when the player lacks the resource (one shake at a time: a request
// while one runs is dropped).
class CraftResourceCounterView final : public brevix::BXView {
 public:
  // Authored.
  platform::ObjRef<platform::GameObject> containerObject;
  brevix::BXTag craftResourceTag;
  platform::ObjRef<platform::ui::Text> counterLabel;

  // Whether a shake is under way.
  [[nodiscard]] bool IsShaking() const;

 protected:
  void Init() override;

 private:
  void OnCountChanged(const brevix::BXTag& tag, int count);
  void Refresh();
  void Shake(const brevix::BXTag& tag);
  void ShowContainer();
  // One step of the shake: a local turn to `z` degrees; `next` runs when it completes.
  platform::TweenHandle ShakeStep(float z, int loops, void (CraftResourceCounterView::*next)());
  void ShakeBack();
  void ShakeHome();
  void EndShake();

  CraftResourcesService* _craftResourcesService = nullptr;
  PlayerService* _playerService = nullptr;
  int _prevCount = 0;
  // The running step of the shake; empty when none runs, also once a step was killed.
  platform::TweenHandle _tweener;

  platform::Subscription countSubscription_;
  platform::Subscription notEnoughSubscription_;
  platform::Subscription backpackSubscription_;

  // The tween engine bound in the container; without one the effects are skipped.
  brevix::BXEngineModule<platform::Tweens>* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
