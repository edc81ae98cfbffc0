/*
 * Lets a graph test whether a screen is on its way to being closed.
 */
#include "framework/ui/tasks/CloseScreenConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered CloseScreenConditionTask::registration_ =
    platform::Reflect<CloseScreenConditionTask>("CloseScreenConditionTask")
        .Base<BXConditionTask>()
        .Field("_screen", &CloseScreenConditionTask::_screen)
        .Register();

std::string CloseScreenConditionTask::Label() const {
  return Format("<color=green>Close </color><color=yellow>{0}</color> Screen", _screen.ToString());
}

bool CloseScreenConditionTask::OnCheck() {
  // Closing lasts from the close request until the view reports or another request replaces it.
  // Once the screen is Closed this is false again.
  return UIService() != nullptr && UIService()->GetScreenState(_screen.Value()) == BXScreenState::Closing;
}

}  // namespace brevix
