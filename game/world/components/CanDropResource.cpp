/*
 * Registers the authored drop point and seeds the batch counter.
 */
#include "game/world/components/CanDropResource.h"

namespace game {

const platform::Registered CanDropResource::registration_ =
    platform::Reflect<CanDropResource>("CanDropResource").Field("dropPoint", &CanDropResource::dropPoint).Register();
const platform::Registered CanDropResourceWrapper::registration_ =
    brevix::RegisterComponentWrapper<CanDropResourceWrapper>("CanDropResource");

// Replaces the member default of 0, which would otherwise stand, as the counter is not a
// registered field.
void Init(CanDropResource& component) { component.prevDroppedResourceCount = 1; }

}  // namespace game
