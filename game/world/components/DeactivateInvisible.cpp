/*
 * Registers renderers as the authored field of the component, and the wrapper under the
 * component's own name.
 */
#include "game/world/components/DeactivateInvisible.h"

namespace game {

const platform::Registered DeactivateInvisible::registration_ =
    platform::Reflect<DeactivateInvisible>("DeactivateInvisible")
        .Field("renderers", &DeactivateInvisible::renderers)
        .Register();
const platform::Registered DeactivateInvisibleWrapper::registration_ =
    brevix::RegisterComponentWrapper<DeactivateInvisibleWrapper>("DeactivateInvisible");

}  // namespace game
