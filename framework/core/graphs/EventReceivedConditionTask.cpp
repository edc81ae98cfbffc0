/*
 * Turns a broadcast into a condition result: the listener added in Init yields true, while OnCheck
 * itself stays false.
 */
#include "framework/core/graphs/EventReceivedConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered EventReceivedConditionTask::registration_ =
    platform::Reflect<EventReceivedConditionTask>("EventReceivedConditionTask")
        .Base<BXConditionTask>()
        .Field("Event", &EventReceivedConditionTask::Event)
        .Register();

std::string EventReceivedConditionTask::Label() const {
  return Format("<color=green>Received </color><color=yellow>{0}</color> Event", Event.ToString());
}

void EventReceivedConditionTask::Init(IBXContainer* container) {
  _eventsListener = container->Resolve<IBXEventsService>();
  if (_eventsListener == nullptr) return;
  // The callback captures this, so the subscription is kept as a member and cannot outlast the
  // task it calls into.
  _listener = _eventsListener->AddScopedListener<>(Event.Value(), [this](const BXEvent&) { YieldReturn(true); });
}

}  // namespace brevix
