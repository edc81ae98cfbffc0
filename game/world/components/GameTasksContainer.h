#pragma once

#include <memory>
#include <vector>

#include "framework/entities/BXComponent.h"
#include "game/world/components/IGameTask.h"
#include "platform/core/Reflect.h"

namespace game {

// The level's task chain: authored records, each of its own task class
// (written in scene files as {"type": "BuildGameTask", ...its fields}).
struct GameTasksContainer {
  std::vector<std::shared_ptr<IGameTask>> gameTasks;

  // State: not authored; loaded from the save store and written back on every change.
  int currentTaskIndex = 0;     // the length of gameTasks or more once the chain has ended
  int currentTaskProgress = 0;  // towards the current task's target value

 private:
  static const platform::Registered registration_;
};

// Authors GameTasksContainer on a scene object; read in scene files as "_GameTasksContainer".
class GameTasksContainerWrapper final : public brevix::BXComponent<GameTasksContainer> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
