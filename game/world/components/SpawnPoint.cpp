/*
 * Registers the start point, whose one authored value is its level number, and the wrapper that
 * carries it.
 */
#include "game/world/components/SpawnPoint.h"

namespace game {

const platform::Registered SpawnPoint::registration_ =
    platform::Reflect<SpawnPoint>("SpawnPoint").Field("level", &SpawnPoint::level).Register();
const platform::Registered SpawnPointWrapper::registration_ =
    brevix::RegisterComponentWrapper<SpawnPointWrapper>("SpawnPoint");

}  // namespace game
