/*
 * Carries the start of a level under a fixed name, with its parameters built once by the
 * constructor.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A level began.
class LevelStartAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  LevelStartAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, int levelLoop, int gameTime);

  [[nodiscard]] std::string Name() const override { return "level_start"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  // Filled in the constructor and not changed later, so repeated reads give equal lists.
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
