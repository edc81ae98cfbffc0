/*
 * Lets a graph send a toggle change through the screen service, without any input from the user.
 */
#include "framework/ui/tasks/ToggleClickActionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered ToggleClickActionTask::registration_ =
    platform::Reflect<ToggleClickActionTask>("ToggleClickActionTask")
        .Base<BXActionTask>()
        .Field("Toggle", &ToggleClickActionTask::Toggle)
        .Field("Value", &ToggleClickActionTask::Value)
        .Register();

std::string ToggleClickActionTask::Label() const {
  return Format("<color=green>Click</color> <color=yellow>{0}</color> Toggle", Toggle.ToString());
}

void ToggleClickActionTask::OnExecute() {
  // The service stores no toggle values, so listeners are told even when Value equals the one sent
  // before.
  if (IBXUIService* uiService = UIService()) uiService->ToggleClickCallback(Toggle.Value(), Value);
  EndAction(true);
}

}  // namespace brevix
