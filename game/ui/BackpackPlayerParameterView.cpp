/*
 * Supplies the backpack's figures to the row logic of the base class, reading each from the player
 * service on demand and keeping no state of its own. Levels count from 0, and the next level's
 * data is looked up at the current level plus one, so those lookups come after a test for the
 * maximum.
 */
#include "game/ui/BackpackPlayerParameterView.h"

#include "game/data/GameEvents.h"

namespace game {

const platform::Registered BackpackPlayerParameterView::registration_ =
    platform::Reflect<BackpackPlayerParameterView>("BackpackPlayerParameterView")
        .Base<PlayerParameterView>()
        .Register();

void BackpackPlayerParameterView::UpgradeParameter() {
  Player()->SetBackpackLevel(Player()->GetBackpackLevel() + 1);
  if (brevix::IBXEventsService* events = Events()) {
    // Sent after the level is set, because the argument is read back from the service.
    GameEvents::GameTask_UpdateUpgradeBackpackTask.Broadcast(*events, Player()->GetBackpackLevel());
  }
}

int BackpackPlayerParameterView::GetParameterUpgradePrice() const {
  if (IsMaxLevel()) return -1;
  return Player()->GetBackpackUpgradeData(Player()->GetBackpackLevel() + 1).Price();
}

int BackpackPlayerParameterView::GetCurrentParameterLevel() const { return Player()->GetBackpackLevel(); }

bool BackpackPlayerParameterView::IsMaxLevel() const {
  // With 5 levels the last one is 4, so levels 0 to 3 can still be upgraded.
  return Player()->GetBackpackLevel() >= Player()->GetBackpackLevelsCount() - 1;
}

std::string BackpackPlayerParameterView::GetParameterName() const { return "Inventory"; }

float BackpackPlayerParameterView::GetPreviousParameterValue() const {
  return static_cast<float>(Player()->GetBackpackUpgradeData(Player()->GetBackpackLevel()).Capacity());
}

float BackpackPlayerParameterView::GetNextParameterValue() const {
  if (IsMaxLevel()) return 0.0f;
  return static_cast<float>(Player()->GetBackpackUpgradeData(Player()->GetBackpackLevel() + 1).Capacity());
}

}  // namespace game
