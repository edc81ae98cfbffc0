/*
 * Passes analytics events to an AppsFlyer client and writes that client's conversion callbacks to
 * the log. SetClient has to come before Connect, which sets the debug mode, registers the
 * callbacks and starts the client. Events then go through ServiceEventName and TextMap on their
 * way out. The shared client pointer links the two directions: events are sent through it, and the
 * callbacks ask it whether debug mode is on before they write.
 */
#include "game/analytics/AppsFlyerAnalyticsProvider.h"

#include <stdexcept>
#include <utility>

#include "framework/core/context/BXDebug.h"
#include "game/analytics/RuntimePlatform.h"
#include "game/analytics/SceneInstanceLookup.h"
#include "game/analytics/ServiceEventData.h"
#include "platform/core/Log.h"

namespace game {

platform::ObjRef<AppsFlyerAnalyticsProvider> AppsFlyerAnalyticsProvider::_instanceObject;

const platform::Registered AppsFlyerAnalyticsProvider::registration_ =
    platform::Reflect<AppsFlyerAnalyticsProvider>("AppsFlyerAnalyticsProvider")
        .Base<platform::Behaviour>()
        .Base<brevix::IBXAnalyticsProvider>()
        .Field("key", &AppsFlyerAnalyticsProvider::key)
        .Field("iOSAppId", &AppsFlyerAnalyticsProvider::iOSAppId)
        .Field("sendCustomEvents", &AppsFlyerAnalyticsProvider::sendCustomEvents)
        .Register();

AppsFlyerAnalyticsProvider* AppsFlyerAnalyticsProvider::InstanceObject(platform::Engine& engine) {
  return CachedInstanceInScenes(engine, _instanceObject);
}

void AppsFlyerAnalyticsProvider::SetClient(std::shared_ptr<platform::AppsFlyerClient> client) {
  // A client set after Connect receives events without InitSDK or StartSDK having run on it, until
  // Connect is called again.
  _client = std::move(client);
}

void AppsFlyerAnalyticsProvider::Connect(const std::optional<std::string>& userId) {
  (void)userId;
  if (_client == nullptr) throw std::logic_error("AppsFlyerAnalyticsProvider was connected without a client");
  // WriteClientLog later reads this mode back from the client, so it decides whether the callbacks
  // leave a trace.
  _client->SetIsDebug(brevix::BXDebug::IsDebug());

  // The client may call back after this provider is gone; the callbacks then do nothing.
  const platform::ObjRef<AppsFlyerAnalyticsProvider> self(this);
  // Pairs a member function with the reference and looks the provider up at call time, so the four
  // callbacks share one check for a provider that is gone.
  auto forward = [self](void (AppsFlyerAnalyticsProvider::*callback)(const std::string&)) {
    return [self, callback](const std::string& text) {
      if (AppsFlyerAnalyticsProvider* receiver = self.Get()) (receiver->*callback)(text);
    };
  };
  platform::AppsFlyerConversionCallbacks callbacks;
  callbacks.onConversionDataSuccess = forward(&AppsFlyerAnalyticsProvider::onConversionDataSuccess);
  callbacks.onConversionDataFail = forward(&AppsFlyerAnalyticsProvider::onConversionDataFail);
  callbacks.onAppOpenAttribution = forward(&AppsFlyerAnalyticsProvider::onAppOpenAttribution);
  callbacks.onAppOpenAttributionFailure = forward(&AppsFlyerAnalyticsProvider::onAppOpenAttributionFailure);

  // The callbacks go in before StartSDK, so a result that arrives during the start already has its
  // receiver. Builds for other platforms than iOS pass an empty app id.
  _client->InitSDK(key, IsRunningOnIOS() ? iOSAppId : std::string(), std::move(callbacks));
  _client->StartSDK();
}

void AppsFlyerAnalyticsProvider::SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) {
  // Tested before the client, so a provider with custom events off stays silent even when it has
  // no client.
  if (!sendCustomEvents) return;
  if (_client == nullptr) {
    platform::Log::Warning("AppsFlyerAnalyticsProvider: event dropped, the provider has no client", this);
    return;
  }
  const std::vector<brevix::BXAnalyticsParameter> parameters = event.AnalyticsParameters();
  _client->SendEvent(ServiceEventName(event), TextMap(parameters));
}

void AppsFlyerAnalyticsProvider::onConversionDataSuccess(const std::string& conversionData) {
  WriteClientLog("onConversionDataSuccess", conversionData);
}

void AppsFlyerAnalyticsProvider::onConversionDataFail(const std::string& error) {
  WriteClientLog("onConversionDataFail", error);
}

void AppsFlyerAnalyticsProvider::onAppOpenAttribution(const std::string& attributionData) {
  WriteClientLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerAnalyticsProvider::onAppOpenAttributionFailure(const std::string& error) {
  WriteClientLog("onAppOpenAttributionFailure", error);
}

void AppsFlyerAnalyticsProvider::WriteClientLog(const char* callback, const std::string& text) const {
  // Asks the client on each callback, so a later change of its debug mode takes effect at once.
  if (_client == nullptr || !_client->IsDebug()) return;
  platform::Log::Info(std::string("AppsFlyer: ") + callback + " " + text, this);
}

}  // namespace game
