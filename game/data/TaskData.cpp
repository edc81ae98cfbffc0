/*
 * Describes a level task to the reflection layer, pairing six member pointers with the names they
 * are reflected under.
 */
#include "game/data/TaskData.h"

namespace game {

// The strings are independent of the C++ identifiers: renaming a member leaves its reflected name
// alone, while editing a string changes it.
const platform::Registered TaskData::registration_ = platform::Reflect<TaskData>("TaskData")
                                                         .Field("taskType", &TaskData::taskType)
                                                         .Field("taskIcon", &TaskData::taskIcon)
                                                         .Field("taskValueType", &TaskData::taskValueType)
                                                         .Field("taskTargetID", &TaskData::taskTargetID)
                                                         .Field("taskValue", &TaskData::taskValue)
                                                         .Field("taskDescription", &TaskData::taskDescription)
                                                         .Register();

}  // namespace game
