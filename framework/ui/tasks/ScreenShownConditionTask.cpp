/*
 * Lets a graph test whether a screen has finished showing.
 */
#include "framework/ui/tasks/ScreenShownConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ScreenShownConditionTask::registration_ =
    platform::Reflect<ScreenShownConditionTask>("ScreenShownConditionTask")
        .Base<BXConditionTask>()
        .Field("_screen", &ScreenShownConditionTask::_screen)
        .Register();

std::string ScreenShownConditionTask::Label() const {
  return Format("<color=green>Screen </color><color=yellow>{0}</color> Shown", _screen.ToString());
}

bool ScreenShownConditionTask::OnCheck() {
  // A show request alone gives Showing, so this turns true only after ScreenShownCallback. A close
  // request makes it false at once.
  return UIService() != nullptr && UIService()->GetScreenState(_screen.Value()) == BXScreenState::Shown;
}

}  // namespace brevix
