#include "framework/scenes/tasks/UnloadActiveSceneActionTask.h"

#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered UnloadActiveSceneActionTask::registration_ =
    platform::Reflect<UnloadActiveSceneActionTask>("UnloadActiveSceneActionTask").Base<BXActionTask>().Register();

void UnloadActiveSceneActionTask::Init(IBXContainer* container) {
  _scenesService = container->Resolve<IBXScenesService>();
}

void UnloadActiveSceneActionTask::OnExecute() {
  BXScene active;
  if (_scenesService == nullptr || !_scenesService->GetActiveScene(active)) {
    EndAction(true);
    return;
  }
  ++_run;
  _scenesService->UnloadScene(active, EndOnUnload(*this, _run));
}

}  // namespace brevix
