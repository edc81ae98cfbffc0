/*
 * Carries the result of a level under a fixed name, with parameters that stay as the constructor
 * set them.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A level ended, with how far the player got.
class LevelFinishAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  LevelFinishAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, int levelLoop, int levelTime,
                            int gameTime, int progress);

  [[nodiscard]] std::string Name() const override { return "level_finish"; }
  // Returns a copy, so a caller may change or keep the list after the event is gone.
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
