/*
 * Turns a switched setting and the current level into the event's list of named parameters.
 */
#include "game/analytics/SettingsAnalyticsEvent.h"

#include <utility>

#include "game/analytics/AnalyticsParameters.h"

namespace game {

SettingsAnalyticsEvent::SettingsAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, std::string type,
                                               bool state) {
  // Neither "level_loop" nor a time is included, so a report cannot expect them here.
  _analyticsParameters = {
      LongParameter("level_number", levelNumber),
      StringParameter("level_name", std::move(levelName)),
      LongParameter("level_count", levelCount),
      StringParameter("type", std::move(type)),
      BoolParameter("state", state),
  };
}

}  // namespace game
