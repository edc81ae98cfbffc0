#pragma once

#include <string>

#include "framework/core/analytics/BXAnalyticsParameter.h"

namespace game {

// How the game's event classes encode their arguments: ints and bools as
// `Long` (a bool as 1 or 0), texts as `String`.
[[nodiscard]] brevix::BXAnalyticsParameter LongParameter(std::string name, int value);
[[nodiscard]] brevix::BXAnalyticsParameter BoolParameter(std::string name, bool value);
[[nodiscard]] brevix::BXAnalyticsParameter StringParameter(std::string name, std::string value);

}  // namespace game
