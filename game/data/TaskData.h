/*
 * Holds the description of one level task as plain values, set at construction or through the
 * reflected fields and read through const getters.
 */
#pragma once

#include <string>
#include <utility>

#include "framework/core/tags/BXTag.h"
#include "game/data/Sprite.h"
#include "game/data/TaskType.h"
#include "platform/core/Reflect.h"

namespace game {

// One level task as the tasks database describes it.
class TaskData {
 public:
  TaskData() = default;
  // Parameters carry the same names as the members: in each initializer the outer name is the
  // member and the inner one the parameter, so moves empty the parameter, not the field.
  TaskData(game::TaskType taskType, Sprite taskIcon, brevix::BXTag taskValueType, int taskTargetID, int taskValue,
           std::string taskDescription)
      : taskType(taskType),
        taskIcon(std::move(taskIcon)),
        taskValueType(std::move(taskValueType)),
        taskTargetID(taskTargetID),
        taskValue(taskValue),
        taskDescription(std::move(taskDescription)) {}

  // Inside the class this getter hides the enum of the same name, hence the qualified
  // game::TaskType wherever the type is meant.
  [[nodiscard]] game::TaskType TaskType() const { return taskType; }
  [[nodiscard]] const Sprite& TaskIcon() const { return taskIcon; }
  [[nodiscard]] const brevix::BXTag& TaskValueType() const { return taskValueType; }
  [[nodiscard]] int TaskTargetID() const { return taskTargetID; }
  [[nodiscard]] int TaskValue() const { return taskValue; }
  [[nodiscard]] const std::string& TaskDescription() const { return taskDescription; }

 private:
  // A default-built task has no type, target 0 and value 0.
  game::TaskType taskType = game::TaskType::None;
  Sprite taskIcon;
  brevix::BXTag taskValueType;
  int taskTargetID = 0;
  int taskValue = 0;
  std::string taskDescription;

  static const platform::Registered registration_;
};

}  // namespace game
