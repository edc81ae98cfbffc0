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
  static constexpr GameEvent<> UI__ShowResourceConversionPopup{BXEvents::UI__ShowResourceConversionPopup, {}};
  static constexpr GameEvent<> UI__ShowUpgradePlayerPopup{BXEvents::UI__ShowUpgradePlayerPopup, {}};

  // Sent by the task chain at load, after every accepted achievement (isNewTask
  // false) and when a new task becomes current (true); heard by the task popup.
  static constexpr GameEvent<const IGameTask*, int, bool> UI__UpdateTaskProgress{BXEvents::UI__UpdateTaskProgress,
                                                                                 {"task", "progress", "isNewTask"}};
  // Sent by the task chain when the chain ends; heard by the task popup.
  static constexpr GameEvent<> UI__CloseTaskPopup{BXEvents::UI__CloseTaskPopup, {}};
  // Sent by an authored control or graph; heard by the task chain.
  static constexpr GameEvent<> UI__ClickTaskPopup{BXEvents::UI__ClickTaskPopup, {}};

  // Heard by the task chain. Sent when an item is picked into the backpack,
  // with the item's value.
  static constexpr GameEvent<brevix::BXTag, int> GameTask__UpdateCollectResourceTask{
      BXEvents::GameTask__UpdateCollectResourceTask, {"resourceTag", "amount"}};
  // Sent when a building or station reaches level 1.
  static constexpr GameEvent<platform::GameObject*> GameTask__UpdateBuildTask{BXEvents::GameTask__UpdateBuildTask,
                                                                              {"building"}};
  // Sent when a building or station reaches level 2 or more, with the new level.
  static constexpr GameEvent<platform::GameObject*, int> GameTask__UpdateUpgradeBuildingTask{
      BXEvents::GameTask__UpdateUpgradeBuildingTask, {"building", "level"}};
  // Sent by the selling row with the units sold.
  static constexpr GameEvent<brevix::BXTag, int> GameTask__UpdateSellResourceTask{
      BXEvents::GameTask__UpdateSellResourceTask, {"resourceTag", "count"}};
  // Sent by the backpack upgrade row with the new level.
  static constexpr GameEvent<int> GameTask__UpdateUpgradeBackpackTask{BXEvents::GameTask__UpdateUpgradeBackpackTask,
                                                                      {"level"}};
  // Sent by the craft-tool upgrade row with the new level.
  static constexpr GameEvent<brevix::BXTag, int> GameTask__UpdateUpgradeCraftToolTask{
      BXEvents::GameTask__UpdateUpgradeCraftToolTask, {"toolTag", "level"}};

  // Sent by the portal every frame for each admitted entity while it is built; heard by graphs.
  static constexpr GameEvent<> Other__Next_Level{BXEvents::Other__Next_Level, {}};

  // Every event above, in the order of BXEvents.
  [[nodiscard]] static std::span<const GameEventSignature> All();
};

}  // namespace game
