/*
 * Registers a zone's visuals in two layers: the counter record for one resource, then the zone
 * graphic that holds a list of such records, followed by the wrapper that authors the graphic.
 */
#include "game/world/components/InteractionZoneGraphic.h"

namespace game {

const platform::Registered InteractionZoneResourceCounterData::registration_ =
    platform::Reflect<InteractionZoneResourceCounterData>("InteractionZoneResourceCounterData")
        .Field("resourceTag", &InteractionZoneResourceCounterData::resourceTag)
        .Field("resourceCounterContainer", &InteractionZoneResourceCounterData::resourceCounterContainer)
        .Field("markIcon", &InteractionZoneResourceCounterData::markIcon)
        .Field("resourceIcon", &InteractionZoneResourceCounterData::resourceIcon)
        .Field("counter", &InteractionZoneResourceCounterData::counter)
        .Register();
// The counters and the progress bar images are two separate lists, and nothing here ties their
// lengths together.
const platform::Registered InteractionZoneGraphic::registration_ =
    platform::Reflect<InteractionZoneGraphic>("InteractionZoneGraphic")
        .Field("interactionZoneObject", &InteractionZoneGraphic::interactionZoneObject)
        .Field("resourceCounters", &InteractionZoneGraphic::resourceCounters)
        .Field("resourceProgressBarImage", &InteractionZoneGraphic::resourceProgressBarImage)
        .Field("targetScale", &InteractionZoneGraphic::targetScale)
        .Field("animTime", &InteractionZoneGraphic::animTime)
        .Register();
// Only the graphic gets a wrapper; a counter record is authored as an element of resourceCounters.
const platform::Registered InteractionZoneGraphicWrapper::registration_ =
    brevix::RegisterComponentWrapper<InteractionZoneGraphicWrapper>("InteractionZoneGraphic");

}  // namespace game
