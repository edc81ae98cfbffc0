#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/services/AppsFlyerClient.h"

namespace game {

// Sends the game's analytics events to AppsFlyer. Lives on a scene object of
// the context scene, which authors its keys; the composition root finds it
// with InstanceObject and hands it the client before connecting it.
class AppsFlyerAnalyticsProvider final : public platform::Behaviour, public brevix::IBXAnalyticsProvider {
 public:
  // The cached instance while it exists, else the first one in the loaded scenes (then cached); null when none.
  [[nodiscard]] static AppsFlyerAnalyticsProvider* InstanceObject(platform::Engine& engine);

  void SetClient(std::shared_ptr<platform::AppsFlyerClient> client);

  // Debug mode follows the framework's debug log; initialises the client with
  // the developer key (and the iOS app id on iOS only) and this provider as
  // receiver of the conversion callbacks, then starts it. `userId` is not used.
  // Throws std::logic_error when no client was given.
  void Connect(const std::optional<std::string>& userId) override;
  // With `sendCustomEvents` on: the event by name with its parameters' values
  // as text (an empty map without parameters). Off: nothing.
  void SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) override;

  // Conversion callbacks: each writes one line with its name and the text to the client's log.
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

 private:
  // Authored.
  std::string key;  // the AppsFlyer developer key; handed to the client only, never logged
  std::string iOSAppId;
  bool sendCustomEvents = false;

  // The client's log: written only while the client is in debug mode.
  void WriteClientLog(const char* callback, const std::string& text) const;

  std::shared_ptr<platform::AppsFlyerClient> _client;

  static platform::ObjRef<AppsFlyerAnalyticsProvider> _instanceObject;
  static const platform::Registered registration_;
};

}  // namespace game
