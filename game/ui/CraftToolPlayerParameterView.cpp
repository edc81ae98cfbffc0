/*
 * Feeds the shared row logic with the figures of one craft tool, looked up in the player service
 * by the authored tag at each call, so no level or price is cached here. The base class tests the
 * player service and catches CraftToolNotFoundError around its drawing and buying, which is why
 * these methods do neither.
 */
#include "game/ui/CraftToolPlayerParameterView.h"

#include "game/data/GameEvents.h"

namespace game {

const platform::Registered CraftToolPlayerParameterView::registration_ =
    platform::Reflect<CraftToolPlayerParameterView>("CraftToolPlayerParameterView")
        .Base<PlayerParameterView>()
        .Field("craftToolTag", &CraftToolPlayerParameterView::craftToolTag)
        .Register();

void CraftToolPlayerParameterView::UpgradeParameter() {
  Player()->SetCraftToolLevel(craftToolTag, Player()->GetCraftToolLevel(craftToolTag) + 1);
  // Without a messenger the upgrade still stands and only the report is dropped.
  if (brevix::IBXEventsService* events = Events()) {
    GameEvents::GameTask_UpdateUpgradeCraftToolTask.Broadcast(*events, craftToolTag,
                                                              Player()->GetCraftToolLevel(craftToolTag));
  }
}

int CraftToolPlayerParameterView::GetParameterUpgradePrice() const {
  // Has to come before the lookup, which asks for one level further on.
  if (IsMaxLevel()) return -1;
  return Player()->GetCraftToolUpgradeData(craftToolTag, Player()->GetCraftToolLevel(craftToolTag) + 1).Price();
}

int CraftToolPlayerParameterView::GetCurrentParameterLevel() const { return Player()->GetCraftToolLevel(craftToolTag); }

bool CraftToolPlayerParameterView::IsMaxLevel() const {
  // A tool with 3 levels is at its maximum at level 2.
  return Player()->GetCraftToolLevel(craftToolTag) >= Player()->GetCraftToolLevelsCount(craftToolTag) - 1;
}

std::string CraftToolPlayerParameterView::GetParameterName() const {
  return Player()->GetCraftToolData(craftToolTag).ToolName();
}

// The hit power at the level held now; it needs no test for the maximum, and the base class shows
// it as the final value there.
float CraftToolPlayerParameterView::GetPreviousParameterValue() const {
  return Player()->GetCraftToolUpgradeData(craftToolTag, Player()->GetCraftToolLevel(craftToolTag)).HitPower();
}

float CraftToolPlayerParameterView::GetNextParameterValue() const {
  if (IsMaxLevel()) return 0.0f;
  return Player()->GetCraftToolUpgradeData(craftToolTag, Player()->GetCraftToolLevel(craftToolTag) + 1).HitPower();
}

}  // namespace game
