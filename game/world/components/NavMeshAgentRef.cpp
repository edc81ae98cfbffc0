/*
 * Registers the reference to a character's navigation agent, its one reflected field, and the
 * wrapper that authors it.
 */
#include "game/world/components/NavMeshAgentRef.h"

namespace game {

const platform::Registered NavMeshAgentRef::registration_ =
    platform::Reflect<NavMeshAgentRef>("NavMeshAgentRef").Field("instance", &NavMeshAgentRef::instance).Register();
const platform::Registered NavMeshAgentRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<NavMeshAgentRefWrapper>("NavMeshAgentRef");

}  // namespace game
