/*
 * Starts a load through the scene service and leaves ending the action to the load callback. Each
 * execution raises _run and passes the new number to EndOnLoad along with the task. A load that is
 * refused or fails does not call back.
 */
#include "framework/scenes/tasks/LoadSceneActionTask.h"

#include "framework/core/context/BXDebug.h"
#include "framework/core/text/Format.h"
#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered LoadSceneActionTask::registration_ =
    platform::Reflect<LoadSceneActionTask>("LoadSceneActionTask")
        .Base<BXActionTask>()
        .Field("_scene", &LoadSceneActionTask::_scene)
        .Field("SetActive", &LoadSceneActionTask::SetActive)
        .Register();

std::string LoadSceneActionTask::Label() const {
  return Format("<color=green>Load</color> <color=yellow>{0}</color> Scene", _scene.ToString());
}

void LoadSceneActionTask::OnExecute() {
  IBXScenesService* scenesService = ScenesService();
  if (scenesService == nullptr) return;
  ++_run;
  const BXScene scene = _scene.Value();
  IBXScenesService::LoadCallback end = EndOnLoad(*this, _run);
  // Key and flag are captured as copies, so the log describes the load as requested even if the
  // fields change meanwhile.
  scenesService->LoadScene(scene, SetActive, [scene, active = SetActive, end](platform::Scene& loaded) {
    BXDebug::Log(active ? "Scene {0} loaded and active" : "Scene {0} loaded", scene.Name());
    end(loaded);
  });
}

}  // namespace brevix
