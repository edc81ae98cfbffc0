#include "framework/scenes/tasks/ReloadSceneActionTask.h"

#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const platform::Registered ReloadSceneActionTask::registration_ =
    platform::Reflect<ReloadSceneActionTask>("ReloadSceneActionTask").Base<BXActionTask>().Register();

void ReloadSceneActionTask::Init(IBXContainer* container) { _scenesService = container->Resolve<IBXScenesService>(); }

void ReloadSceneActionTask::OnExecute() {
  if (_scenesService == nullptr) return;
  BXScene active;
  (void)_scenesService->GetActiveScene(active);
  ++_run;
  _scenesService->ReloadScene(active, EmptyUnloadCallback(), EndOnLoad(*this, _run));
}

}  // namespace brevix
