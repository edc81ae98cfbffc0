/*
 * Lets a graph request the showing of a screen through the screen service.
 */
#include "framework/ui/tasks/ShowScreenActionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ShowScreenActionTask::registration_ =
    platform::Reflect<ShowScreenActionTask>("ShowScreenActionTask")
        .Base<BXActionTask>()
        .Field("_screen", &ShowScreenActionTask::_screen)
        .Register();

std::string ShowScreenActionTask::Label() const {
  return Format("<color=green>Show</color> <color=yellow>{0}</color> Screen", _screen.ToString());
}

void ShowScreenActionTask::OnExecute() {
  // Success means the request was made, not that the screen is visible. To wait for that, a graph
  // can check for the Shown state.
  if (IBXUIService* uiService = UIService()) uiService->ShowScreen(_screen.Value());
  EndAction(true);
}

}  // namespace brevix
