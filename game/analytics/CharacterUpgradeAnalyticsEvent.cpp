/*
 * Builds the upgrade event's parameter list in the constructor, pairing each argument with the key
 * the services receive.
 */
#include "game/analytics/CharacterUpgradeAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

CharacterUpgradeAnalyticsEvent::CharacterUpgradeAnalyticsEvent(int levelNumber, std::string levelName, int levelCount,
                                                               int levelLoop, int levelTime, int gameTime,
                                                               std::string type, int level) {
  // For type "speed" and level 3 the list ends with "type" = "speed" and "level" = 3. The keys are
  // sent unchanged: ServiceEventName rewrites the event's name alone.
  _analyticsParameters = {
      LongParameter("level_number", levelNumber), StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),   LongParameter("level_loop", levelLoop),
      LongParameter("level_time", levelTime),     LongParameter("game_time", gameTime),
      StringParameter("type", std::move(type)),   LongParameter("level", level),
  };
}

}  // namespace game
