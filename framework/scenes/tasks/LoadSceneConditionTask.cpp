/*
 * Turns the service's OnSceneLoad event into a condition result: Init subscribes, and the listener
 * yields true when a load starts, while polling contributes nothing.
 */
#include "framework/scenes/tasks/LoadSceneConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered LoadSceneConditionTask::registration_ =
    platform::Reflect<LoadSceneConditionTask>("LoadSceneConditionTask")
        .Base<BXConditionTask>()
        .Field("Scene", &LoadSceneConditionTask::Scene)
        .Register();

std::string LoadSceneConditionTask::Label() const { return Format("Load {0} Scene", Scene.ToString()); }

void LoadSceneConditionTask::Init(IBXContainer* container) {
  BXScenesConditionTask::Init(container);
  IBXScenesService* scenesService = ScenesService();
  if (scenesService == nullptr) return;
  _onSceneLoad = scenesService->OnSceneLoad().Subscribe([this](const BXScene& loading) {
    // Read anew at each event, so a scene set or cleared after Init changes what the existing
    // listener accepts.
    const BXScene& wanted = Scene.Value();
    if (wanted.IsNone() || wanted == loading) YieldReturn(true);
  });
}

}  // namespace brevix
