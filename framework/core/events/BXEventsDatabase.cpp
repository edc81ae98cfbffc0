/*
 * Registers the authored event tables with reflection and turns them into generation data.
 * Generate walks the groups and their entries in stored order and collects them in a single
 * record, keyed by event id.
 */
#include "framework/core/events/BXEventsDatabase.h"

#include "framework/core/events/BXEvent.h"

namespace brevix {

const platform::Registered BXEventContainer::registration_ =
    platform::Reflect<BXEventContainer>("BXEventContainer").Base<BXTypeContainer>().Register();
const platform::Registered BXEventsGroupContainer::registration_ =
    platform::Reflect<BXEventsGroupContainer>("BXEventsGroupContainer")
        .Base<BXTypeContainer>()
        .Field("eventContianers", &BXEventsGroupContainer::eventContianers)
        .Register();
const platform::Registered BXEventsDatabase::registration_ =
    platform::Reflect<BXEventsDatabase>("BXEventsDatabase")
        .Base<BXDatabase>()
        .Field("eventsGroupContainers", &BXEventsDatabase::eventsGroupContainers)
        .Register();

std::vector<BXGenerationData> BXEventsDatabase::Generate() const {
  BXGenerationData events;
  events.FileName = "BXEvents";
  events.Usings = {"using Brevix.Events.Runtime;"};
  // Records BXEvent as the key type these entries stand for.
  events.BXType = platform::TypeOf<BXEvent>();
  for (const BXEventsGroupContainer& group : eventsGroupContainers) {
    for (const BXEventContainer& entry : group.eventContianers) {
      // The entry's own id is the key, and the group adds only its name: group "GameTask" with
      // entry "UpdateBuildTask" gives "GameTask/UpdateBuildTask". The group's id is not used.
      events.SetProperty(entry.Id(), group.Name() + "/" + entry.Name());
    }
  }
  // The record is returned even without any events, so an empty database yields one record with no
  // properties.
  return {events};
}

}  // namespace brevix
