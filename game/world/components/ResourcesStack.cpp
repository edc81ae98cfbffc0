/*
 * Registers the pile's authored limits, parent and grid size with its wrapper, and supplies the
 * hook that empties the pile.
 */
#include "game/world/components/ResourcesStack.h"

namespace game {

const platform::Registered ResourcesStack::registration_ =
    platform::Reflect<ResourcesStack>("ResourcesStack")
        .Field("maxResourcesCount", &ResourcesStack::maxResourcesCount)
        .Field("resourcesParent", &ResourcesStack::resourcesParent)
        .Field("columns", &ResourcesStack::columns)
        .Field("rows", &ResourcesStack::rows)
        .Register();
const platform::Registered ResourcesStackWrapper::registration_ =
    brevix::RegisterComponentWrapper<ResourcesStackWrapper>("ResourcesStack");

// Only the handles are dropped; the entities they refer to are not touched here.
void Init(ResourcesStack& component) { component.resourcesList.clear(); }

}  // namespace game
