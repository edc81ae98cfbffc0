/*
 * Mirrors the player's energy in a label: the signal passes each new amount to Show, and Init
 * draws the current amount itself so the label is right before the first change. Without a player
 * service the label is left untouched.
 */
#include "game/ui/EnergyCounterView.h"

#include <string>

namespace game {

const platform::Registered EnergyCounterView::registration_ =
    platform::Reflect<EnergyCounterView>("EnergyCounterView")
        .Base<brevix::BXView>()
        .Field("counterLabel", &EnergyCounterView::counterLabel)
        .Inject("_playerService", &EnergyCounterView::_playerService)
        .Register();

void EnergyCounterView::Init() {
  BXView::Init();
  if (_playerService == nullptr) return;
  energySubscription_ = _playerService->OnEnergyCountUpdated.Subscribe([this](int energy) { Show(energy); });
  Show(_playerService->GetCurrentEnergyCount());
}

void EnergyCounterView::Show(int energy) {
  if (counterLabel) counterLabel->SetText(std::to_string(energy));
}

}  // namespace game
