/*
 * Turns a reached tutorial step into the event's list of named parameters.
 */
#include "game/analytics/TutorialAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

TutorialAnalyticsEvent::TutorialAnalyticsEvent(int levelNumber, std::string levelName, int levelCount,
                                               std::string stepName, int gameTime) {
  // Each value is tied to its key here, so reordering the entries changes the order sent but not
  // their meaning.
  _analyticsParameters = {
      LongParameter("level_number", levelNumber),        StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),          LongParameter("game_time", gameTime),
      StringParameter("step_name", std::move(stepName)),
  };
}

}  // namespace game
