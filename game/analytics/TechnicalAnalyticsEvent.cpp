/*
 * Builds the technical event's two parameters.
 */
#include "game/analytics/TechnicalAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

TechnicalAnalyticsEvent::TechnicalAnalyticsEvent(std::string stepName, bool firstStart) {
  // An empty step name is kept and sent like any other.
  _analyticsParameters = {
      StringParameter("step_name", std::move(stepName)),
      BoolParameter("first_start", firstStart),
  };
}

}  // namespace game
