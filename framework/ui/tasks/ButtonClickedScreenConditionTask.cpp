/*
 * Turns the service's click event into a graph condition by subscribing to it, not by polling.
 */
#include "framework/ui/tasks/ButtonClickedScreenConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ButtonClickedScreenConditionTask::registration_ =
    platform::Reflect<ButtonClickedScreenConditionTask>("ButtonClickedScreenConditionTask")
        .Base<BXConditionTask>()
        .Field("Button", &ButtonClickedScreenConditionTask::Button)
        .Register();

std::string ButtonClickedScreenConditionTask::Label() const {
  return Format("<color=green>Clicked </color><color=yellow>{0}</color> Button", Button.ToString());
}

void ButtonClickedScreenConditionTask::Init(IBXContainer* container) {
  BXUIConditionTask::Init(container);
  IBXUIService* uiService = UIService();
  if (uiService == nullptr) return;
  // The lambda captures this, so the subscription is kept in a member of the same task. Clicks of
  // other buttons are ignored. Without a service nothing is subscribed and no click is noticed.
  _onButtonClick = uiService->OnButtonClick().Subscribe([this](const BXButton& clicked) {
    if (clicked == Button.Value()) YieldReturn(true);
  });
}

}  // namespace brevix
