/*
 * Converts an event into the forms the services take: a name without spaces, and its parameters as
 * JSON values or as text pairs.
 */
#include "game/analytics/ServiceEventData.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "framework/core/text/Format.h"

namespace game {

namespace {

std::string ToText(const brevix::BXAnalyticsParameter::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        // Decided at compile time for each type the value can hold, so texts skip the formatter.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return v;
        } else {
          return brevix::FormatValue(brevix::FormatArgument(v));
        }
      },
      value);
}

}  // namespace

std::string ServiceEventName(const brevix::BXCustomAnalyticsEvent& event) {
  std::string name = event.Name();
  std::ranges::replace(name, ' ', '_');
  return name;
}

nlohmann::ordered_json ValueMap(std::span<const brevix::BXAnalyticsParameter> parameters) {
  // Starting from an object makes an empty list yield {} instead of null.
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  for (const brevix::BXAnalyticsParameter& parameter : parameters) {
    std::visit([&](const auto& v) { map[parameter.ParameterName()] = v; }, parameter.ParameterValue());
  }
  return map;
}

platform::AppsFlyerEventValues TextMap(std::span<const brevix::BXAnalyticsParameter> parameters) {
  platform::AppsFlyerEventValues map;
  for (const brevix::BXAnalyticsParameter& parameter : parameters) {
    std::string text = ToText(parameter.ParameterValue());
    // A linear search keeps list order, which a sorted map would lose. For a=1, b=2, a=3 the
    // result is a="3", b="2".
    auto known = std::ranges::find(map, parameter.ParameterName(), [](const auto& entry) { return entry.first; });
    if (known != map.end()) {
      known->second = std::move(text);
    } else {
      map.emplace_back(parameter.ParameterName(), std::move(text));
    }
  }
  return map;
}

}  // namespace game
