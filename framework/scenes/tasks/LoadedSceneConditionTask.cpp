/*
 * Answers in two ways: OnCheck polls the service for a chosen scene, while a listener made in Init
 * covers the case where none is chosen.
 */
#include "framework/scenes/tasks/LoadedSceneConditionTask.h"

#include "framework/core/text/Format.h"

namespace brevix {

const platform::Registered LoadedSceneConditionTask::registration_ =
    platform::Reflect<LoadedSceneConditionTask>("LoadedSceneConditionTask")
        .Base<BXConditionTask>()
        .Field("Scene", &LoadedSceneConditionTask::Scene)
        .Register();

std::string LoadedSceneConditionTask::Label() const { return Format("Loaded {0} Scene", Scene.ToString()); }

void LoadedSceneConditionTask::Init(IBXContainer* container) {
  BXScenesConditionTask::Init(container);
  IBXScenesService* scenesService = ScenesService();
  // Decided once. If a scene is set now, no listener is made, and clearing it later leaves the
  // condition false, because OnCheck rejects a None key.
  if (scenesService == nullptr || !Scene.Value().IsNone()) return;
  _onSceneLoaded = scenesService->OnSceneLoaded().Subscribe([this](const BXScene&) { YieldReturn(true); });
}

bool LoadedSceneConditionTask::OnCheck() {
  const BXScene& scene = Scene.Value();
  return !scene.IsNone() && ScenesService() != nullptr && ScenesService()->IsLoaded(scene);
}

}  // namespace brevix
