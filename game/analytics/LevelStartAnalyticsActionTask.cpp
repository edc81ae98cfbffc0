/*
 * Registers the task for reflection and fills its service members from the container in Init.
 */
#include "game/analytics/LevelStartAnalyticsActionTask.h"

#include "game/services/SaveService.h"
#include "game/services/TechService.h"

namespace game {

const platform::Registered LevelStartAnalyticsActionTask::registration_ =
    platform::Reflect<LevelStartAnalyticsActionTask>("LevelStartAnalyticsActionTask")
        .Base<brevix::BXActionTask>()
        .Register();

// Needs a non-null container. Each member is assigned anew, so a second call binds the task to the
// services of the container passed last.
void LevelStartAnalyticsActionTask::Init(brevix::IBXContainer* container) {
  _saveService = container->Resolve<SaveService>();
  _scenesService = container->Resolve<brevix::IBXScenesService>();
  _analyticsService = container->Resolve<brevix::IBXAnalyticsService>();
  _techService = container->Resolve<TechService>();
  _eventsService = container->Resolve<brevix::IBXEventsService>();
}

}  // namespace game
