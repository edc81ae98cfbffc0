#pragma once

#include <span>
#include <string_view>

#include "framework/core/tags/BXTag.h"
#include "game/data/GameEvent.h"
#include "game/data/generated/BXEvents.h"
#include "platform/core/GameObject.h"

namespace game {

// The interface of the level task records, declared with the task chain.
class IGameTask;

// One event key with the names of its arguments, in order.
struct GameEventSignature {
  const brevix::BXEvent* key = nullptr;
  std::span<const std::string_view> argumentNames;
};

// Every event key of the game with its arguments. Listeners receive the key,
// then these arguments. Behaviour graphs send and await keys without arguments
// ("Broadcast Event", "Event Received"), so only argument-less events reach them.
struct GameEvents {
  GameEvents() = delete;

  // Sent by a built building's interaction zone whose authored event is this
  // key, or by a graph; heard by graphs, which open the popup.
  static constexpr GameEvent<> UI_ShowResourceConversionPopup{BXEvents::UI_ShowResourceConversionPopup, {}};
  static constexpr GameEvent<> UI_ShowUpgradePlayerPopup{BXEvents::UI_ShowUpgradePlayerPopup, {}};

  // Sent by the task chain at load, after every accepted achievement (isNewTask
  // false) and when a new task becomes current (true); heard by the task popup.
  static constexpr GameEvent<const IGameTask*, int, bool> UI_UpdateTaskProgress{BXEvents::UI_UpdateTaskProgress,
                                                                                 {"task", "progress", "isNewTask"}};
  // Sent by the task chain when the chain ends; heard by the task popup.
  static constexpr GameEvent<> UI_CloseTaskPopup{BXEvents::UI_CloseTaskPopup, {}};
  // Sent by an authored control or graph; heard by the task chain.
  static constexpr GameEvent<> UI_ClickTaskPopup{BXEvents::UI_ClickTaskPopup, {}};

  // Heard by the task chain. Sent when an item is picked into the backpack,
  // with the item's value.
  static constexpr GameEvent<brevix::BXTag, int> GameTask_UpdateCollectResourceTask{
      BXEvents::GameTask_UpdateCollectResourceTask, {"resourceTag", "amount"}};
  // Sent when a building or station reaches level 1.
  static constexpr GameEvent<platform::GameObject*> GameTask_UpdateBuildTask{BXEvents::GameTask_UpdateBuildTask,
                                                                              {"building"}};
  // Sent when a building or station reaches level 2 or more, with the new level.
  static constexpr GameEvent<platform::GameObject*, int> GameTask_UpdateUpgradeBuildingTask{
      BXEvents::GameTask_UpdateUpgradeBuildingTask, {"building", "level"}};
  // Sent by the selling row with the units sold.
  static constexpr GameEvent<brevix::BXTag, int> GameTask_UpdateSellResourceTask{
      BXEvents::GameTask_UpdateSellResourceTask, {"resourceTag", "count"}};
  // Sent by the backpack upgrade row with the new level.
  static constexpr GameEvent<int> GameTask_UpdateUpgradeBackpackTask{BXEvents::GameTask_UpdateUpgradeBackpackTask,
                                                                      {"level"}};
  // Sent by the craft-tool upgrade row with the new level.
  static constexpr GameEvent<brevix::BXTag, int> GameTask_UpdateUpgradeCraftToolTask{
      BXEvents::GameTask_UpdateUpgradeCraftToolTask, {"toolTag", "level"}};

  // Sent by the portal every frame for each admitted entity while it is built; heard by graphs.
  static constexpr GameEvent<> Other_Next_Level{BXEvents::Other_Next_Level, {}};

  // Every event above, in the order of BXEvents.
  [[nodiscard]] static std::span<const GameEventSignature> All();
};

}  // namespace game
