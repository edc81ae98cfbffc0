#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"
#include "platform/services/AppsFlyerClient.h"

namespace game {

// What the outside providers make of an event: the name they send, and its
// parameters as a map from name to value, in list order. A name given twice
// keeps its first place and takes the later value, as a map would.

// The event's name with each space replaced by "_".
[[nodiscard]] std::string ServiceEventName(const brevix::BXCustomAnalyticsEvent& event);

// Values as they are: numbers stay numbers, texts stay texts.
[[nodiscard]] nlohmann::ordered_json ValueMap(std::span<const brevix::BXAnalyticsParameter> parameters);

// Values as text: numbers in decimal digits (invariant form), texts as they are.
[[nodiscard]] platform::AppsFlyerEventValues TextMap(std::span<const brevix::BXAnalyticsParameter> parameters);

}  // namespace game
