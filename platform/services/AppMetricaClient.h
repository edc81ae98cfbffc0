#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/services/Outbox.h"

namespace platform {

struct AppMetricaConfig {
  std::string apiKey;
  unsigned sessionTimeoutSeconds = 10;
  bool logs = false;
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;
  bool locationTracking = false;
};

// The AppMetrica client's operations.
class AppMetricaClient {
 public:
  virtual ~AppMetricaClient() = default;

  virtual void Activate(const AppMetricaConfig& config) = 0;
  virtual void ResumeSession() = 0;
  virtual void PauseSession() = 0;
  // The app's own id of the user, sent with the next events.
  virtual void SetUserProfileId(std::string_view userId) = 0;
  virtual void ReportEvent(std::string_view name) = 0;
  // `parameters`: an object from parameter name to value, passed on unchanged.
  virtual void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  virtual void ReportError(std::string_view message, std::string_view stackTrace) = 0;
  // Sends buffered events now rather than at the client's next occasion.
  virtual void SendEventsBuffer() = 0;
};

// Local stand-in: every call becomes an outbox line. The API key is never
// written or logged. With statistics sending off, events, errors and buffer
// sends are not written (nothing would leave the device); with `logs` on,
// the client describes each call in the debug log.
class LocalAppMetricaClient final : public AppMetricaClient {
 public:
  explicit LocalAppMetricaClient(std::shared_ptr<Outbox> outbox);

  void Activate(const AppMetricaConfig& config) override;
  void ResumeSession() override;
  void PauseSession() override;
  void SetUserProfileId(std::string_view userId) override;
  void ReportEvent(std::string_view name) override;
  void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  void ReportError(std::string_view message, std::string_view stackTrace) override;
  void SendEventsBuffer() override;

  [[nodiscard]] bool IsActivated() const { return activated_; }

 private:
  // False, with a warning, before activation.
  bool Activated(std::string_view call) const;
  // Activated, and statistics may leave the device.
  bool Sends(std::string_view call) const;
  void Write(const nlohmann::ordered_json& line) const;

  std::shared_ptr<Outbox> outbox_;
  bool activated_ = false;
  bool logs_ = false;
  bool statisticsSending_ = true;
};

// A client that does nothing, for platforms without the service.
class InertAppMetricaClient final : public AppMetricaClient {
 public:
  void Activate(const AppMetricaConfig&) override {}
  void ResumeSession() override {}
  void PauseSession() override {}
  void SetUserProfileId(std::string_view) override {}
  void ReportEvent(std::string_view) override {}
  void ReportEvent(std::string_view, const nlohmann::ordered_json&) override {}
  void ReportError(std::string_view, std::string_view) override {}
  void SendEventsBuffer() override {}
};

}  // namespace platform
