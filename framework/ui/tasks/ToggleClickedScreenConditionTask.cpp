/*
 * Graph condition that turns the screen service's toggle event into a one-off true result. Init
 * subscribes and keeps the subscription in the task, and a matching event answers through
 * YieldReturn.
 */
#include "framework/ui/tasks/ToggleClickedScreenConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ToggleClickedScreenConditionTask::registration_ =
    platform::Reflect<ToggleClickedScreenConditionTask>("ToggleClickedScreenConditionTask")
        .Base<BXConditionTask>()
        .Field("Toggle", &ToggleClickedScreenConditionTask::Toggle)
        .Register();

std::string ToggleClickedScreenConditionTask::Label() const {
  return Format("<color=green>Clicked </color><color=yellow>{0}</color> Toggle", Toggle.ToString());
}

void ToggleClickedScreenConditionTask::Init(IBXContainer* container) {
  BXUIConditionTask::Init(container);
  IBXUIService* uiService = UIService();
  // Without a service nothing is subscribed, so the condition stays false.
  if (uiService == nullptr) return;
  _onToggleClick = uiService->OnToggleClick().Subscribe([this](const BXToggle& changed, bool) {
    if (changed == Toggle.Value()) YieldReturn(true);
  });
}

}  // namespace brevix
