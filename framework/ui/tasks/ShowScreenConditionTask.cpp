/*
 * Lets a graph test whether a screen has been asked to show but is not yet reported shown.
 */
#include "framework/ui/tasks/ShowScreenConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ShowScreenConditionTask::registration_ =
    platform::Reflect<ShowScreenConditionTask>("ShowScreenConditionTask")
        .Base<BXConditionTask>()
        .Field("_screen", &ShowScreenConditionTask::_screen)
        .Register();

std::string ShowScreenConditionTask::Label() const {
  return Format("<color=green>Show </color><color=yellow>{0}</color> Screen", _screen.ToString());
}

bool ShowScreenConditionTask::OnCheck() {
  // A check made only after the view has reported misses the Showing state, since the state is by
  // then Shown.
  return UIService() != nullptr && UIService()->GetScreenState(_screen.Value()) == BXScreenState::Showing;
}

}  // namespace brevix
