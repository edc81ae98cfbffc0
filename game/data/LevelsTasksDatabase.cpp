/*
 * Registers the tasks database for reflection on top of its base class, with its asset list as the
 * one field.
 */
#include "game/data/LevelsTasksDatabase.h"

namespace game {

const platform::Registered LevelsTasksDatabase::registration_ =
    platform::Reflect<LevelsTasksDatabase>("LevelsTasksDatabase")
        .Base<brevix::BXDatabase>()
        .Field("levelsTasksData", &LevelsTasksDatabase::levelsTasksData)
        .Register();

}  // namespace game
