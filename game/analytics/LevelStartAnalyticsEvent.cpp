/*
 * Turns the state at the start of a level into the event's list of named parameters.
 */
#include "game/analytics/LevelStartAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

LevelStartAnalyticsEvent::LevelStartAnalyticsEvent(int levelNumber, std::string levelName, int levelCount,
                                                   int levelLoop, int gameTime) {
  // Holds no "level_time", unlike the level finish event, which reports it beside "game_time".
  _analyticsParameters = {
      LongParameter("level_number", levelNumber), StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),   LongParameter("level_loop", levelLoop),
      LongParameter("game_time", gameTime),
  };
}

}  // namespace game
