/*
 * Asks the scene service for the active scene and unloads it, leaving the callback to end the
 * action.
 */
#include "framework/scenes/tasks/UnloadActiveSceneActionTask.h"

#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered UnloadActiveSceneActionTask::registration_ =
    platform::Reflect<UnloadActiveSceneActionTask>("UnloadActiveSceneActionTask").Base<BXActionTask>().Register();

void UnloadActiveSceneActionTask::OnExecute() {
  IBXScenesService* scenesService = ScenesService();
  BXScene active;
  if (scenesService == nullptr || !scenesService->GetActiveScene(active)) {
    EndAction(true);
    return;
  }
  // Counted before EndOnUnload copies it, so callbacks of earlier executions no longer match.
  ++_run;
  scenesService->UnloadScene(active, EndOnUnload(*this, _run));
}

}  // namespace brevix
