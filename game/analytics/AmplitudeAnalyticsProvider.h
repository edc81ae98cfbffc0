#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "platform/services/AmplitudeClient.h"

namespace game {

// Settings of the Amplitude provider, supplied by the build's configuration
// (never written into the program).
struct AmplitudeSettings {
  // The Amplitude project's API key: 32 lowercase hexadecimal digits. Handed
  // to the client only; never logged.
  std::string API_ID;
};

// Sends the game's analytics events to Amplitude.
class AmplitudeAnalyticsProvider final : public brevix::IBXAnalyticsProvider {
 public:
  AmplitudeAnalyticsProvider(std::shared_ptr<platform::AmplitudeClient> client, AmplitudeSettings settings);

  // Switches the client's own logging on, then initialises it with the key. `userId` is not used.
  void Connect(const std::optional<std::string>& userId) override;
  // By name alone when the event has no parameters, else with a map of the
  // parameters' values in list order.
  void SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) override;

 private:
  std::shared_ptr<platform::AmplitudeClient> _client;
  AmplitudeSettings _settings;
};

}  // namespace game
