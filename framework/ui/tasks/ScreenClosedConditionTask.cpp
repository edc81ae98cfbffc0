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

void ScreenClosedConditionTask::Init(IBXContainer* container) { _uiService = container->Resolve<IBXUIService>(); }

bool ScreenClosedConditionTask::OnCheck() {
  return _uiService == nullptr || _uiService->GetScreenState(_screen.Value()) == BXScreenState::Closed;
}

}  // namespace brevix
