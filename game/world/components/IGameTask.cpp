/*
 * Registers the abstract task base, which reflects no fields of its own.
 */
#include "game/world/components/IGameTask.h"

namespace game {

const platform::Registered IGameTask::registration_ = platform::Reflect<IGameTask>("IGameTask").Register();

}  // namespace game
