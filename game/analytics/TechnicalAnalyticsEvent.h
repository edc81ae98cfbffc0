#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A step of the game's flow, chosen by the behaviour graphs; `firstStart` is true
// during the first run after installation. The one event the game sends.
class TechnicalAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  TechnicalAnalyticsEvent(std::string stepName, bool firstStart);

  [[nodiscard]] std::string Name() const override { return "technical"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
