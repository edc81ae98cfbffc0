/*
 * Reloads whichever service-loaded scene is active and ends the action from the reload's load
 * callback.
 */
#include "framework/scenes/tasks/ReloadSceneActionTask.h"

#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered ReloadSceneActionTask::registration_ =
    platform::Reflect<ReloadSceneActionTask>("ReloadSceneActionTask").Base<BXActionTask>().Register();

void ReloadSceneActionTask::OnExecute() {
  IBXScenesService* scenesService = ScenesService();
  if (scenesService == nullptr) return;
  // If the active scene was not loaded through the service, this becomes a new key, and
  // ReloadScene returns without calling back.
  BXScene active;
  (void)scenesService->GetActiveScene(active);
  ++_run;
  scenesService->ReloadScene(active, EmptyUnloadCallback(), EndOnLoad(*this, _run));
}

}  // namespace brevix
