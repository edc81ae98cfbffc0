/*
 * Records AppMetrica calls as outbox lines behind two gates. Activate stores the switches that
 * later calls depend on; session and profile calls then need activation alone, while events,
 * errors and buffer sends also need statistics sending. Lines that pass go through Write, which
 * appends them and, with logs on, names the call in the log.
 */
#include "platform/services/AppMetricaClient.h"

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr std::string_view kService = "AppMetrica";
}

LocalAppMetricaClient::LocalAppMetricaClient(std::shared_ptr<Outbox> outbox) : outbox_(std::move(outbox)) {}

void LocalAppMetricaClient::Activate(const AppMetricaConfig& config) {
  // Activation does not depend on the key: an empty one brings a warning below, yet later calls
  // are accepted.
  activated_ = true;
  logs_ = config.logs;
  statisticsSending_ = config.statisticsSending;
  nlohmann::ordered_json line = Outbox::Line(kService, "Activate");
  line["apiKeySet"] = !config.apiKey.empty();
  line["sessionTimeoutSeconds"] = config.sessionTimeoutSeconds;
  line["logs"] = config.logs;
  line["handleFirstActivationAsUpdate"] = config.handleFirstActivationAsUpdate;
  line["statisticsSending"] = config.statisticsSending;
  line["locationTracking"] = config.locationTracking;
  // The logs switch is already stored, so Write applies the new setting to the activation line
  // itself.
  Write(line);
  if (config.apiKey.empty()) Log::Warning("AppMetrica: activated without an API key");
}

bool LocalAppMetricaClient::Activated(std::string_view call) const {
  if (!activated_) Log::Warning("AppMetrica: " + std::string(call) + " ignored, the client is not activated");
  return activated_;
}

// Activated runs first, so a call before activation warns, while one held back because statistics
// are off returns false silently.
bool LocalAppMetricaClient::Sends(std::string_view call) const { return Activated(call) && statisticsSending_; }

void LocalAppMetricaClient::Write(const nlohmann::ordered_json& line) const {
  outbox_->Append(line);
  // Reads the "call" member back out of the line, and at() throws if it is absent, so lines passed
  // here must come from Outbox::Line.
  if (logs_) Log::Info("AppMetrica: " + line.at("call").get<std::string>());
}

void LocalAppMetricaClient::ResumeSession() {
  if (!Activated("ResumeSession")) return;
  Write(Outbox::Line(kService, "ResumeSession"));
}

void LocalAppMetricaClient::PauseSession() {
  if (!Activated("PauseSession")) return;
  Write(Outbox::Line(kService, "PauseSession"));
}

void LocalAppMetricaClient::SetUserProfileId(std::string_view userId) {
  // Checks activation and not Sends, so the user id is recorded even with statistics sending off.
  if (!Activated("SetUserProfileId")) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "SetUserProfileId");
  line["userId"] = userId;
  Write(line);
}

void LocalAppMetricaClient::ReportEvent(std::string_view name) {
  if (!Sends("ReportEvent")) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "ReportEvent");
  line["event"] = name;
  Write(line);
}

void LocalAppMetricaClient::ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  if (!Sends("ReportEvent")) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "ReportEvent");
  line["event"] = name;
  line["parameters"] = parameters;
  Write(line);
}

void LocalAppMetricaClient::ReportError(std::string_view message, std::string_view stackTrace) {
  if (!Sends("ReportError")) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "ReportError");
  line["message"] = message;
  line["stackTrace"] = stackTrace;
  Write(line);
}

void LocalAppMetricaClient::SendEventsBuffer() {
  if (!Sends("SendEventsBuffer")) return;
  Write(Outbox::Line(kService, "SendEventsBuffer"));
}

}  // namespace platform
