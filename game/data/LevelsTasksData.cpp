/*
 * Registers the scene and task list of a LevelsTasksData record with reflection, during static
 * initialization like the other data classes here.
 */
#include "game/data/LevelsTasksData.h"

namespace game {

const platform::Registered LevelsTasksData::registration_ = platform::Reflect<LevelsTasksData>("LevelsTasksData")
                                                                .Field("scene", &LevelsTasksData::scene)
                                                                .Field("tasksData", &LevelsTasksData::tasksData)
                                                                .Register();

}  // namespace game
