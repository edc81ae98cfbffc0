/*
 * An event with a fixed name whose parameters are set at construction and handed out as a copy.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"

namespace game {

// The player bought an upgrade of `type` up to `level`.
class CharacterUpgradeAnalyticsEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  // Six arguments are plain ints, so two swapped ones still compile and are sent under each
  // other's keys.
  CharacterUpgradeAnalyticsEvent(int levelNumber, std::string levelName, int levelCount, int levelLoop, int levelTime,
                                 int gameTime, std::string type, int level);

  [[nodiscard]] std::string Name() const override { return "character_upgrade"; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override {
    return _analyticsParameters;
  }

 private:
  std::vector<brevix::BXAnalyticsParameter> _analyticsParameters;
};

}  // namespace game
