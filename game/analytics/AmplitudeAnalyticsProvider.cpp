/*
 * Forwards analytics events to a shared Amplitude client. Connect initialises the client, and each
 * event then becomes one LogEvent call built with ServiceEventName and ValueMap.
 */
#include "game/analytics/AmplitudeAnalyticsProvider.h"

#include <stdexcept>
#include <utility>

#include "game/analytics/ServiceEventData.h"

namespace game {

AmplitudeAnalyticsProvider::AmplitudeAnalyticsProvider(std::shared_ptr<platform::AmplitudeClient> client,
                                                       AmplitudeSettings settings)
    : _client(std::move(client)), _settings(std::move(settings)) {
  // Checked once here, so the other methods can use the client without a null test.
  if (_client == nullptr) throw std::invalid_argument("AmplitudeAnalyticsProvider needs a client");
}

void AmplitudeAnalyticsProvider::Connect(const std::optional<std::string>& userId) {
  (void)userId;
  // Switched on first, so logging is already active while the client initialises.
  _client->SetLogging(true);
  _client->Init(_settings.API_ID);
}

void AmplitudeAnalyticsProvider::SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) {
  const std::vector<brevix::BXAnalyticsParameter> parameters = event.AnalyticsParameters();
  if (parameters.empty()) {
    _client->LogEvent(ServiceEventName(event));
  } else {
    _client->LogEvent(ServiceEventName(event), ValueMap(parameters));
  }
}

}  // namespace game
