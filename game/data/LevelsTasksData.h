#pragma once

#include <utility>
#include <vector>

#include "framework/core/keys/BXScene.h"
#include "game/data/TaskData.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

// A data asset of its own: the level tasks of one scene. Authored for the
// tasks database only; the running task chain takes its tasks from the scene.
class LevelsTasksData final : public platform::Object {
 public:
  LevelsTasksData() = default;
  LevelsTasksData(brevix::BXScene scene, std::vector<game::TaskData> tasksData)
      : scene(std::move(scene)), tasksData(std::move(tasksData)) {}

  [[nodiscard]] const brevix::BXScene& Scene() const { return scene; }
  [[nodiscard]] const std::vector<game::TaskData>& TasksData() const { return tasksData; }

 private:
  brevix::BXScene scene;
  std::vector<game::TaskData> tasksData;

  static const platform::Registered registration_;
};

}  // namespace game
