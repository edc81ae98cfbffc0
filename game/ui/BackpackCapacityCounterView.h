#pragma once

#include <vector>

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// The HUD's backpack load, "{items} / {capacity}", punching when the load
// changes. Only count changes of the listed resources concern it: a None
// element stands for every resource, and an empty list for none.
class BackpackCapacityCounterView final : public brevix::BXView {
 public:
  // Authored.
  std::vector<brevix::BXTag> craftResourceTags;
  platform::ObjRef<platform::ui::Text> counterLabel;

 protected:
  void Init() override;

 private:
  void OnCountChanged(const brevix::BXTag& tag);
  [[nodiscard]] bool Concerns(const brevix::BXTag& tag) const;
  void Refresh();
  void ShowLoad(int items);

  CraftResourcesService* _craftResourcesService = nullptr;
  PlayerService* _playerService = nullptr;
  int _resourcesCount = 0;

  platform::Subscription countSubscription_;
  platform::Subscription backpackSubscription_;

  // The tween engine bound in the container; without one the effects are skipped.
  brevix::BXEngineModule<platform::Tweens>* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
