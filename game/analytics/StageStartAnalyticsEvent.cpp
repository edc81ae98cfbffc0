/*
 * Turns the start of a stage, with the level it belongs to, into the event's list of named
 * parameters.
 */
#include "game/analytics/StageStartAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

StageStartAnalyticsEvent::StageStartAnalyticsEvent(int levelNumber, std::string levelName, int levelCount,
                                                   int levelLoop, int stageNumber, std::string stageName,
                                                   int gameTime) {
  // Both names are taken by value and moved on, so the caller's strings stay intact unless it
  // moved them in.
  _analyticsParameters = {
      LongParameter("level_number", levelNumber), StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),   LongParameter("level_loop", levelLoop),
      LongParameter("stage_number", stageNumber), StringParameter("stage_name", std::move(stageName)),
      LongParameter("game_time", gameTime),
  };
}

}  // namespace game
