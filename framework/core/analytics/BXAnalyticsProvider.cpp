/*
 * Writes analytics traffic to the debug log instead of sending it anywhere. Connecting logs one
 * fixed line and ignores the user id; an event becomes one text block made of its name and its
 * parameters.
 */
#include "framework/core/analytics/BXAnalyticsProvider.h"

#include "framework/core/context/BXDebug.h"
#include "framework/core/text/Format.h"

namespace brevix {

namespace {

// Visits the variant so that the number or string it holds, not the variant itself, becomes the
// format argument.
FormatArgument ToArgument(const BXAnalyticsParameter::Value& value) {
  return std::visit([](const auto& v) { return FormatArgument(v); }, value);
}

}  // namespace

const platform::Registered BXAnalyticsProvider::registration_ =
    platform::Reflect<BXAnalyticsProvider>("BXAnalyticsProvider").Base<IBXAnalyticsProvider>().Register();

void BXAnalyticsProvider::Connect(const std::optional<std::string>& userId) {
  (void)userId;
  BXDebug::Log("[ANALYTICS] - EVENT <color=yellow>CONNECTED</color>");
}

void BXAnalyticsProvider::SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) {
  // Leaves before Name and AnalyticsParameters are called, so an event costs no text building
  // while the switch is off.
  if (!BXDebug::IsDebug()) return;
  std::string text = "[ANALYTICS] - EVENT <color=yellow>" + event.Name() + "</color> SENT";
  for (const BXAnalyticsParameter& parameter : event.AnalyticsParameters()) {
    // A parameter "level" holding 3 adds a new line reading "level - 3".
    text += Format("\n{0} - {1}", parameter.ParameterName(), ToArgument(parameter.ParameterValue()));
  }
  BXDebug::Log(text);
}

}  // namespace brevix
