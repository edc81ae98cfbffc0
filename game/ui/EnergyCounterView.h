#pragma once

#include "framework/core/context/BXView.h"
#include "game/services/PlayerService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"

namespace game {

// The HUD's energy: the player's current energy, redrawn on every change.
class EnergyCounterView final : public brevix::BXView {
 public:
  // Authored.
  platform::ObjRef<platform::ui::Text> counterLabel;

 protected:
  void Init() override;

 private:
  void Show(int energy);

  PlayerService* _playerService = nullptr;
  platform::Subscription energySubscription_;

  static const platform::Registered registration_;
};

}  // namespace game
