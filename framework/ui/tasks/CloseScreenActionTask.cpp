/*
 * Lets a graph request the closing of a screen through the screen service.
 */
#include "framework/ui/tasks/CloseScreenActionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered CloseScreenActionTask::registration_ =
    platform::Reflect<CloseScreenActionTask>("CloseScreenActionTask")
        .Base<BXActionTask>()
        .Field("_screen", &CloseScreenActionTask::_screen)
        .Register();

std::string CloseScreenActionTask::Label() const {
  return Format("<color=red>Close</color> <color=yellow>{0}</color> Screen", _screen.ToString());
}

void CloseScreenActionTask::OnExecute() {
  // The task does not wait for the view to report Closed. For an unregistered screen the service
  // does nothing, and the task still succeeds.
  if (IBXUIService* uiService = UIService()) uiService->CloseScreen(_screen.Value());
  EndAction(true);
}

}  // namespace brevix
