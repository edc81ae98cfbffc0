/*
 * Builds the table of the game's event keys with their argument names, turning each typed
 * GameEvent into one untyped signature.
 */
#include "game/data/GameEvents.h"

#include <array>

namespace game {

namespace {

// The names are a view into the event's own array, so the event must outlive the signature; the
// static members of GameEvents do.
template <class... A>
GameEventSignature SignatureOf(const GameEvent<A...>& event) {
  return {&event.Key(), event.ArgumentNames()};
}

}  // namespace

std::span<const GameEventSignature> GameEvents::All() {
  // Built on the first call and kept, so the returned span stays valid. Raise the size with each
  // new event: a size above the number of entries leaves null keys at the end.
  static const std::array<GameEventSignature, 12> signatures{
      SignatureOf(UI_ShowResourceConversionPopup),
      SignatureOf(UI_ShowUpgradePlayerPopup),
      SignatureOf(UI_UpdateTaskProgress),
      SignatureOf(UI_CloseTaskPopup),
      SignatureOf(UI_ClickTaskPopup),
      SignatureOf(GameTask_UpdateCollectResourceTask),
      SignatureOf(GameTask_UpdateBuildTask),
      SignatureOf(GameTask_UpdateUpgradeBuildingTask),
      SignatureOf(GameTask_UpdateSellResourceTask),
      SignatureOf(GameTask_UpdateUpgradeBackpackTask),
      SignatureOf(GameTask_UpdateUpgradeCraftToolTask),
      SignatureOf(Other_Next_Level),
  };
  return signatures;
}

}  // namespace game
