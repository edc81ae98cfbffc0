#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/Outbox.h"

namespace platform {

// What the AppsFlyer client reports back about the install's attribution.
// Each callback receives the data or the error as text; any may be empty.
struct AppsFlyerConversionCallbacks {
  std::function<void(const std::string& conversionData)> onConversionDataSuccess;
  std::function<void(const std::string& error)> onConversionDataFail;
  std::function<void(const std::string& attributionData)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// Event values in the order they are sent.
using AppsFlyerEventValues = std::vector<std::pair<std::string, std::string>>;

// Local stand-in of the AppsFlyer client: every call becomes an outbox line.
// The developer key is never written or logged.
class AppsFlyerClient {
 public:
  // The conversion data a local install reports: no campaign brought it.
  static constexpr std::string_view kOrganicConversionData = R"({"af_status":"Organic"})";

  explicit AppsFlyerClient(std::shared_ptr<Outbox> outbox);

  // Debug mode: when on, the client describes each call in the debug log.
  void SetIsDebug(bool enabled);
  // `appId` is the store id of the app (empty off iOS).
  void InitSDK(std::string_view devKey, std::string_view appId, AppsFlyerConversionCallbacks callbacks);
  // Starts the client, which then reports the install's conversion data.
  void StartSDK();
  [[nodiscard]] bool IsInitialized() const { return initialized_; }
  [[nodiscard]] bool IsStarted() const { return started_; }
  [[nodiscard]] bool IsDebug() const { return debug_; }

  // The app's own id of the user, sent with the next events.
  void SetCustomerUserId(std::string_view userId);

  // Events before InitSDK are dropped with a warning.
  void SendEvent(std::string_view eventName, const AppsFlyerEventValues& values);

 private:
  std::shared_ptr<Outbox> outbox_;
  AppsFlyerConversionCallbacks callbacks_;
  bool debug_ = false;
  bool initialized_ = false;
  bool started_ = false;
};

}  // namespace platform
