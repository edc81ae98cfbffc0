#include "game/data/GameEvents.h"

#include <array>

namespace game {

namespace {

template <class... A>
GameEventSignature SignatureOf(const GameEvent<A...>& event) {
  return {&event.Key(), event.ArgumentNames()};
}

}  // namespace

std::span<const GameEventSignature> GameEvents::All() {
  static const std::array<GameEventSignature, 12> signatures{
      SignatureOf(UI__ShowResourceConversionPopup),
      SignatureOf(UI__ShowUpgradePlayerPopup),
      SignatureOf(UI__UpdateTaskProgress),
      SignatureOf(UI__CloseTaskPopup),
      SignatureOf(UI__ClickTaskPopup),
      SignatureOf(GameTask__UpdateCollectResourceTask),
      SignatureOf(GameTask__UpdateBuildTask),
      SignatureOf(GameTask__UpdateUpgradeBuildingTask),
      SignatureOf(GameTask__UpdateSellResourceTask),
      SignatureOf(GameTask__UpdateUpgradeBackpackTask),
      SignatureOf(GameTask__UpdateUpgradeCraftToolTask),
      SignatureOf(Other__Next_Level),
  };
  return signatures;
}

}  // namespace game
