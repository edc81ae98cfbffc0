/*
 * Registers the reference to a craft point's navigation obstacle, its one reflected field, and the
 * wrapper that authors it in a scene.
 */
#include "game/world/components/NavMeshObstacleRef.h"

namespace game {

const platform::Registered NavMeshObstacleRef::registration_ =
    platform::Reflect<NavMeshObstacleRef>("NavMeshObstacleRef")
        .Field("instance", &NavMeshObstacleRef::instance)
        .Register();
const platform::Registered NavMeshObstacleRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<NavMeshObstacleRefWrapper>("NavMeshObstacleRef");

}  // namespace game
