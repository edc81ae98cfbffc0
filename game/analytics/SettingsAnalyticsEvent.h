/*
 * Carries one settings change under a fixed name, with parameters set at construction.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// A setting of `type` was switched to `state`.
class SettingsAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  // The first and third arguments are both ints: the level's number, then the count, with the name
  // between them.
  SettingsAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, std::string type, bool state);

  [[nodiscard]] std::string Name() const override { return "settings"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
