#pragma once

#include <memory>
#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// A task of the level's task chain.
class IGameTask;

// The level's task chain. The tasks are polymorphic records that the task chain authors through its own reader; they
// are not read as plain fields here.
struct GameTasksContainer {
  std::vector<std::shared_ptr<IGameTask>> gameTasks;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int currentTaskIndex = 0;
  int currentTaskProgress = 0;

 private:
  static const platform::Registered registration_;
};

// Authors GameTasksContainer on a scene object; read in scene files as "_GameTasksContainer".
class GameTasksContainerWrapper final : public brevix::BXComponent<GameTasksContainer> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
