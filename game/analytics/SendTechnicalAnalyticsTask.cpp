/*
 * Sends one technical event per execution, built from the authored step name and the launch state,
 * through services looked up in Init.
 */
#include "game/analytics/SendTechnicalAnalyticsTask.h"

#include "game/analytics/TechnicalAnalyticsEvent.h"
#include "game/services/TechService.h"

namespace game {

const platform::Registered SendTechnicalAnalyticsTask::registration_ =
    platform::Reflect<SendTechnicalAnalyticsTask>("SendTechnicalAnalyticsTask")
        .Base<brevix::BXActionTask>()
        .Field("Step_Name", &SendTechnicalAnalyticsTask::Step_Name)
        .Register();

void SendTechnicalAnalyticsTask::Init(brevix::IBXContainer* container) {
  _analyticsService = container->Resolve<brevix::IBXAnalyticsService>();
  _techService = container->Resolve<TechService>();
}

void SendTechnicalAnalyticsTask::OnExecute() {
  if (_analyticsService != nullptr) {
    // Without a TechService the event still goes out, with the first start reported as false.
    const bool firstStart = _techService != nullptr && _techService->IsFirstLaunch();
    _analyticsService->SendCustomAnalyticsEvent(TechnicalAnalyticsEvent(Step_Name, firstStart));
  }
  // Reached without an analytics service too, so missing analytics does not fail the graph's step.
  EndAction(true);
}

}  // namespace game
