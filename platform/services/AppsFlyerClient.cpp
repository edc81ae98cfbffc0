/*
 * Records AppsFlyer calls as outbox lines and plays back a fixed attribution result. InitSDK
 * stores the callbacks and must come before StartSDK, which hands the organic conversion data to
 * the success callback. Debug mode and the user id can be set at either stage.
 */
#include "platform/services/AppsFlyerClient.h"

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr std::string_view kService = "AppsFlyer";
}

AppsFlyerClient::AppsFlyerClient(std::shared_ptr<Outbox> outbox) : outbox_(std::move(outbox)) {}

void AppsFlyerClient::SetIsDebug(bool enabled) {
  debug_ = enabled;
  nlohmann::ordered_json line = Outbox::Line(kService, "SetIsDebug");
  line["enabled"] = enabled;
  outbox_->Append(line);
}

void AppsFlyerClient::InitSDK(std::string_view devKey, std::string_view appId, AppsFlyerConversionCallbacks callbacks) {
  initialized_ = true;
  // Replaces the whole earlier set, so callbacks left empty in a second InitSDK are no longer
  // called.
  callbacks_ = std::move(callbacks);
  nlohmann::ordered_json line = Outbox::Line(kService, "InitSDK");
  line["devKeySet"] = !devKey.empty();
  line["appId"] = appId;
  outbox_->Append(line);
  if (devKey.empty()) Log::Warning("AppsFlyer: initialised without a developer key");
  if (debug_) Log::Info("AppsFlyer: initialised");
}

void AppsFlyerClient::StartSDK() {
  if (!initialized_) {
    Log::Warning("AppsFlyer: start ignored, the client is not initialised");
    return;
  }
  started_ = true;
  outbox_->Append(Outbox::Line(kService, "StartSDK"));
  if (debug_) Log::Info("AppsFlyer: started");
  // Runs on the caller's stack before StartSDK returns; started_ is already true, so the callback
  // sees a started client.
  if (callbacks_.onConversionDataSuccess) callbacks_.onConversionDataSuccess(std::string(kOrganicConversionData));
}

void AppsFlyerClient::SetCustomerUserId(std::string_view userId) {
  nlohmann::ordered_json line = Outbox::Line(kService, "SetCustomerUserId");
  line["userId"] = userId;
  outbox_->Append(line);
}

void AppsFlyerClient::SendEvent(std::string_view eventName, const AppsFlyerEventValues& values) {
  if (!initialized_) {
    Log::Warning("AppsFlyer: event \"" + std::string(eventName) + "\" dropped, the client is not initialised");
    return;
  }
  nlohmann::ordered_json line = Outbox::Line(kService, "SendEvent");
  line["event"] = eventName;
  // Made an object explicitly so that an empty value list is written as {} and not null.
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  // A repeated name keeps its first place and takes the last value: a=1, b=2, a=3 gives
  // {"a":"3","b":"2"}.
  for (const auto& [name, value] : values) map[name] = value;
  line["values"] = std::move(map);
  outbox_->Append(line);
  if (debug_) Log::Info("AppsFlyer: sent event \"" + std::string(eventName) + "\"");
}

}  // namespace platform
