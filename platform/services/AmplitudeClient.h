#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/services/Outbox.h"

namespace platform {

// Local stand-in of the Amplitude analytics client: every call becomes an
// outbox line. The API key is kept by the client and never written or logged.
class AmplitudeClient {
 public:
  explicit AmplitudeClient(std::shared_ptr<Outbox> outbox);

  // The client's own log: when on, each event it takes is also described in the debug log.
  void SetLogging(bool enabled);
  void Init(std::string_view apiKey);
  [[nodiscard]] bool IsInitialized() const { return initialized_; }
  [[nodiscard]] bool IsLogging() const { return logging_; }

  // Who the events are about, and what is known of them; sent with the next events.
  void SetUserId(std::string_view userId);
  // `properties`: an object from property name to value.
  void SetUserProperties(const nlohmann::ordered_json& properties);

  // Events before Init, or after an Init without a key, are dropped with a warning.
  void LogEvent(std::string_view eventType);
  // `properties`: an object from property name to value, in the order to send.
  void LogEvent(std::string_view eventType, const nlohmann::ordered_json& properties);

 private:
  bool Accepts(std::string_view eventType) const;

  std::shared_ptr<Outbox> outbox_;
  bool logging_ = false;
  bool initialized_ = false;
};

}  // namespace platform
