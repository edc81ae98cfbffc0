/*
 * Registers the event-sending zone and its wrapper. The event and its graphic are reflected, while
 * eventSent is left out because it tracks the current visit at run time.
 */
#include "game/world/components/InteractionZoneSendEvent.h"

namespace game {

const platform::Registered InteractionZoneSendEvent::registration_ =
    platform::Reflect<InteractionZoneSendEvent>("InteractionZoneSendEvent")
        .Field("bxEvent", &InteractionZoneSendEvent::bxEvent)
        .Field("eventInteractionZoneGraphic", &InteractionZoneSendEvent::eventInteractionZoneGraphic)
        .Register();
const platform::Registered InteractionZoneSendEventWrapper::registration_ =
    brevix::RegisterComponentWrapper<InteractionZoneSendEventWrapper>("InteractionZoneSendEvent");

}  // namespace game
