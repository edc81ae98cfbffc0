/*
 * Registers the task for reflection and looks up its services in Init; executing the task touches
 * none of them.
 */
#include "game/analytics/LevelFinishedAnalyticsActionTask.h"

#include "game/services/SaveService.h"
#include "game/services/TechService.h"

namespace game {

const platform::Registered LevelFinishedAnalyticsActionTask::registration_ =
    platform::Reflect<LevelFinishedAnalyticsActionTask>("LevelFinishedAnalyticsActionTask")
        .Base<brevix::BXActionTask>()
        .Register();

// The container is dereferenced without a check, so it must not be null. The task does not own the
// resolved services.
void LevelFinishedAnalyticsActionTask::Init(brevix::IBXContainer* container) {
  _saveService = container->Resolve<SaveService>();
  _scenesService = container->Resolve<brevix::IBXScenesService>();
  _analyticsService = container->Resolve<brevix::IBXAnalyticsService>();
  _techService = container->Resolve<TechService>();
}

}  // namespace game
