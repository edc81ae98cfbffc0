/*
 * Lets a graph send a button click through the screen service, without any input from the user.
 */
#include "framework/ui/tasks/ButtonClickActionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ButtonClickActionTask::registration_ =
    platform::Reflect<ButtonClickActionTask>("ButtonClickActionTask")
        .Base<BXActionTask>()
        .Field("Button", &ButtonClickActionTask::Button)
        .Register();

std::string ButtonClickActionTask::Label() const {
  return Format("<color=green>Click</color> <color=yellow>{0}</color> Button", Button.ToString());
}

void ButtonClickActionTask::OnExecute() {
  // Listeners run inside this call, before the task ends. A None button raises nothing, yet the
  // task still succeeds.
  if (IBXUIService* uiService = UIService()) uiService->ButtonClickCallback(Button.Value());
  EndAction(true);
}

}  // namespace brevix
