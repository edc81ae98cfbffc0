/*
 * Lets a graph test whether a screen is closed.
 */
#include "framework/ui/tasks/ScreenClosedConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ScreenClosedConditionTask::registration_ =
    platform::Reflect<ScreenClosedConditionTask>("ScreenClosedConditionTask")
        .Base<BXConditionTask>()
        .Field("_screen", &ScreenClosedConditionTask::_screen)
        .Register();

std::string ScreenClosedConditionTask::Label() const {
  return Format("<color=green>Screen </color><color=yellow>{0}</color> Closed", _screen.ToString());
}

bool ScreenClosedConditionTask::OnCheck() {
  // A missing service counts as closed, the reverse of the Shown, Showing and Closing checks. A
  // screen without an entry also reads as Closed, so this holds before registration too.
  return UIService() == nullptr || UIService()->GetScreenState(_screen.Value()) == BXScreenState::Closed;
}

}  // namespace brevix
