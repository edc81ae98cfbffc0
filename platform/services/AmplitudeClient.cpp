/*
 * Turns analytics calls into JSON lines appended to a shared outbox. Init decides from the key
 * whether events are taken, and both event methods ask Accepts before they build a line. Logging
 * and user settings skip that check, so they are written before Init too.
 */
#include "platform/services/AmplitudeClient.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr std::string_view kService = "Amplitude";
}

AmplitudeClient::AmplitudeClient(std::shared_ptr<Outbox> outbox) : outbox_(std::move(outbox)) {}

void AmplitudeClient::SetLogging(bool enabled) {
  logging_ = enabled;
  nlohmann::ordered_json line = Outbox::Line(kService, "SetLogging");
  line["enabled"] = enabled;
  outbox_->Append(line);
}

void AmplitudeClient::Init(std::string_view apiKey) {
  // Set anew on each call, so a later Init with an empty key makes a working client drop events
  // again.
  initialized_ = !apiKey.empty();
  nlohmann::ordered_json line = Outbox::Line(kService, "Init");
  line["apiKeySet"] = !apiKey.empty();
  outbox_->Append(line);
  if (!initialized_) Log::Warning("Amplitude: initialised without an API key; events will not be sent");
}

void AmplitudeClient::SetUserId(std::string_view userId) {
  nlohmann::ordered_json line = Outbox::Line(kService, "SetUserId");
  line["userId"] = userId;
  outbox_->Append(line);
}

void AmplitudeClient::SetUserProperties(const nlohmann::ordered_json& properties) {
  nlohmann::ordered_json line = Outbox::Line(kService, "SetUserProperties");
  line["properties"] = properties;
  outbox_->Append(line);
}

// Asked first by both LogEvent overloads, so a refused event leaves a warning but no outbox line.
bool AmplitudeClient::Accepts(std::string_view eventType) const {
  if (initialized_) return true;
  Log::Warning("Amplitude: event \"" + std::string(eventType) + "\" dropped, the client is not initialised");
  return false;
}

void AmplitudeClient::LogEvent(std::string_view eventType) {
  if (!Accepts(eventType)) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "LogEvent");
  line["event"] = eventType;
  outbox_->Append(line);
  if (logging_) Log::Info("Amplitude: logged event \"" + std::string(eventType) + "\"");
}

void AmplitudeClient::LogEvent(std::string_view eventType, const nlohmann::ordered_json& properties) {
  if (!Accepts(eventType)) return;
  nlohmann::ordered_json line = Outbox::Line(kService, "LogEvent");
  line["event"] = eventType;
  line["properties"] = properties;
  outbox_->Append(line);
  if (logging_) {
    // The size counts top-level members: {"a":1,"b":[2,3]} is logged as 2 properties.
    Log::Info("Amplitude: logged event \"" + std::string(eventType) + "\" with " + std::to_string(properties.size()) +
              " properties");
  }
}

}  // namespace platform
