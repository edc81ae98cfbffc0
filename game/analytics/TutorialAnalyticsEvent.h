#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A tutorial step was reached. Its list holds "game_time" before "step_name":
// the constructor takes them the other way round.
class TutorialAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  TutorialAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, std::string stepName, int gameTime);

  [[nodiscard]] std::string Name() const override { return "tutorial"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
