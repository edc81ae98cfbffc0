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

void ScreenShownConditionTask::Init(IBXContainer* container) { _uiService = container->Resolve<IBXUIService>(); }

bool ScreenShownConditionTask::OnCheck() {
  return _uiService != nullptr && _uiService->GetScreenState(_screen.Value()) == BXScreenState::Shown;
}

}  // namespace brevix
