/*
 * Passes the authored scene to the scene service for unloading and leaves the callback to end the
 * action.
 */
#include "framework/scenes/tasks/UnloadSceneActionTask.h"

#include "framework/core/text/Format.h"
#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered UnloadSceneActionTask::registration_ =
    platform::Reflect<UnloadSceneActionTask>("UnloadSceneActionTask")
        .Base<BXActionTask>()
        .Field("_scene", &UnloadSceneActionTask::_scene)
        .Register();

std::string UnloadSceneActionTask::Label() const {
  return Format("<color=red>Unload</color> <color=yellow>{0}</color> Scene", _scene.ToString());
}

void UnloadSceneActionTask::OnExecute() {
  IBXScenesService* scenesService = ScenesService();
  if (scenesService == nullptr) return;
  // Must come before EndOnUnload copies the count: a late callback of execution 1 then finds 2 and
  // does nothing.
  ++_run;
  scenesService->UnloadScene(_scene.Value(), EndOnUnload(*this, _run));
}

}  // namespace brevix
