/*
 * Builds analytics parameters whose type tag and stored value agree.
 */
#include "game/analytics/AnalyticsParameters.h"

#include <cstdint>
#include <utility>

namespace game {

using brevix::BXAnalyticsEventParameterTypes;
using brevix::BXAnalyticsParameter;

BXAnalyticsParameter LongParameter(std::string name, int value) {
  // Widened to 64 bits, the form in which values tagged Long are stored here.
  return {BXAnalyticsEventParameterTypes::Long, std::move(name), static_cast<std::int64_t>(value)};
}

BXAnalyticsParameter BoolParameter(std::string name, bool value) {
  // The explicit 64-bit integer keeps the value from being stored as a bool: true becomes 1.
  return {BXAnalyticsEventParameterTypes::Long, std::move(name), std::int64_t{value ? 1 : 0}};
}

BXAnalyticsParameter StringParameter(std::string name, std::string value) {
  return {BXAnalyticsEventParameterTypes::String, std::move(name), std::move(value)};
}

}  // namespace game
