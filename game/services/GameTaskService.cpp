/*
 * Registers the service type under its IBXService base; nothing else runs.
 */
#include "game/services/GameTaskService.h"

namespace game {

const platform::Registered GameTaskService::registration_ =
    platform::Reflect<GameTaskService>("GameTaskService").Base<brevix::IBXService>().Register();

}  // namespace game
