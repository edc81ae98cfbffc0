#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "game/data/LevelsTasksData.h"
#include "platform/core/ObjRef.h"

namespace game {

// The level tasks of each scene, as separate data assets. Kept for the people
// authoring levels; the running task chain takes its tasks from the scene.
class LevelsTasksDatabase final : public brevix::BXDatabase {
 public:
  static constexpr std::string_view DefaultFileName = "db_tasks";

  LevelsTasksDatabase() = default;
  explicit LevelsTasksDatabase(std::vector<platform::ObjRef<game::LevelsTasksData>> levelsTasksData)
      : levelsTasksData(std::move(levelsTasksData)) {}

  [[nodiscard]] std::string Title() const override { return "Tasks"; }

  [[nodiscard]] const std::vector<platform::ObjRef<game::LevelsTasksData>>& LevelsTasksData() const {
    return levelsTasksData;
  }

 private:
  std::vector<platform::ObjRef<game::LevelsTasksData>> levelsTasksData;

  static const platform::Registered registration_;
};

}  // namespace game
