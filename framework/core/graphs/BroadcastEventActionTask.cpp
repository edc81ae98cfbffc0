/*
 * Resolves the events service at initialisation and, on execution, broadcasts the event the
 * parameter holds at that moment.
 */
#include "framework/core/graphs/BroadcastEventActionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered BroadcastEventActionTask::registration_ =
    platform::Reflect<BroadcastEventActionTask>("BroadcastEventActionTask")
        .Base<BXActionTask>()
        .Field("Event", &BroadcastEventActionTask::Event)
        .Register();

std::string BroadcastEventActionTask::Label() const {
  return Format("<color=green>Broadcast</color> <color=yellow>{0}</color> Event", Event.ToString());
}

void BroadcastEventActionTask::Init(IBXContainer* container) {
  _eventsCommand = container->Resolve<IBXEventsService>();
}

void BroadcastEventActionTask::OnExecute() {
  // Without a bound events service nothing is sent, yet the action still ends with success.
  if (_eventsCommand != nullptr) _eventsCommand->Broadcast<>(Event.Value());
  EndAction(true);
}

}  // namespace brevix
