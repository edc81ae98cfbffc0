/*
 * Registers the handed-out marker and its wrapper, which also lets a scene author it.
 */
#include "game/world/components/Spawned.h"

namespace game {

const platform::Registered Spawned::registration_ = platform::Reflect<Spawned>("Spawned").Register();
const platform::Registered SpawnedWrapper::registration_ = brevix::RegisterComponentWrapper<SpawnedWrapper>("Spawned");

}  // namespace game
