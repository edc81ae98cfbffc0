#pragma once

#include <string>

#include "game/data/Sprite.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace game {

// One authored task of a level's chain, as the task popup and the navigation
// arrow read it. Records are never changed while the game runs. Scene files
// author a chain as a list of records, each naming its class in "type".
class IGameTask {
 public:
  virtual ~IGameTask() = default;

  [[nodiscard]] virtual Sprite GetTaskIcon() const = 0;
  [[nodiscard]] virtual std::string GetTaskDescription() const = 0;
  // The progress at which the task is done.
  [[nodiscard]] virtual int GetTaskTargetValue() const = 0;
  // What the arrow points at; none for a task without a place.
  [[nodiscard]] virtual platform::Transform* GetNavigationTarget() const = 0;

 protected:
  IGameTask() = default;
  IGameTask(const IGameTask&) = default;
  IGameTask& operator=(const IGameTask&) = default;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
