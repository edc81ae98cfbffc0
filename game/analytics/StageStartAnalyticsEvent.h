/*
 * Carries the start of a stage under a fixed name, with parameters set once at construction.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A stage of a level began.
class StageStartAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  // Level and stage each come as a number followed by a name, so swapping the two pairs still
  // compiles.
  StageStartAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, int levelLoop, int stageNumber,
                           std::string stageName, int gameTime);

  [[nodiscard]] std::string Name() const override { return "stage_start"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
