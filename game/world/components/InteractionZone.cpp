/*
 * Registers a walk-in zone's rules and their wrapper. Who may enter, how long they wait and
 * whether they may be moving are all authored; the component holds no runtime state.
 */
#include "game/world/components/InteractionZone.h"

namespace game {

const platform::Registered InteractionZone::registration_ =
    platform::Reflect<InteractionZone>("InteractionZone")
        .Field("canInteractTags", &InteractionZone::canInteractTags)
        .Field("delayToCanInteract", &InteractionZone::delayToCanInteract)
        .Field("movingInteraction", &InteractionZone::movingInteraction)
        .Register();
const platform::Registered InteractionZoneWrapper::registration_ =
    brevix::RegisterComponentWrapper<InteractionZoneWrapper>("InteractionZone");

}  // namespace game
