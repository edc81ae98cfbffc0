/*
 * Registers the level's task chain and its wrapper.
 */
#include "game/world/components/GameTasksContainer.h"

namespace game {

// Only the chain is reflected; the current index and progress come from the save store, not the
// scene.
const platform::Registered GameTasksContainer::registration_ =
    platform::Reflect<GameTasksContainer>("GameTasksContainer")
        .Field("gameTasks", &GameTasksContainer::gameTasks)
        .Register();
const platform::Registered GameTasksContainerWrapper::registration_ =
    brevix::RegisterComponentWrapper<GameTasksContainerWrapper>("GameTasksContainer");

}  // namespace game
