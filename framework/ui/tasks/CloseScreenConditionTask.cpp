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

void CloseScreenConditionTask::Init(IBXContainer* container) { _uiService = container->Resolve<IBXUIService>(); }

bool CloseScreenConditionTask::OnCheck() {
  return _uiService != nullptr && _uiService->GetScreenState(_screen.Value()) == BXScreenState::Closing;
}

}  // namespace brevix
