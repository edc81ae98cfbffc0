/*
 * Turns the figures of an ended level into the event's list of named parameters.
 */
#include "game/analytics/LevelFinishAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

LevelFinishAnalyticsEvent::LevelFinishAnalyticsEvent(int levelNumber, std::string levelName, int levelCount,
                                                     int levelLoop, int levelTime, int gameTime, int progress) {
  // List order is kept by the maps built for the services, so "progress" comes last there too. It
  // is passed on as given, with no range check.
  _analyticsParameters = {
      LongParameter("level_number", levelNumber), StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),   LongParameter("level_loop", levelLoop),
      LongParameter("level_time", levelTime),     LongParameter("game_time", gameTime),
      LongParameter("progress", progress),
  };
}

}  // namespace game
