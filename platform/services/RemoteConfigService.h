#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Task.h"
#include "platform/services/Outbox.h"

namespace platform {

namespace detail {
struct RemoteConfigState;
}

// Where the values the service holds came from.
enum class ConfigOrigin {
  Default,  // nothing was loaded: every read gives the caller's default
  Cached,   // the values of an earlier session's successful fetch
  Remote,   // fetched in this session
};

enum class FetchStatus {
  Fetched,   // fresh values arrived; the origin is Remote
  Skipped,   // offline, or no configuration is served: nothing was sent, nothing changed
  TimedOut,  // no answer within the time limit; cached values are used when there are any
  Failed,    // the answer could not be read; cached values are used when there are any
};

[[nodiscard]] std::string_view ToString(ConfigOrigin origin);
[[nodiscard]] std::string_view ToString(FetchStatus status);

struct FetchResult {
  FetchStatus status = FetchStatus::Skipped;
  std::string message;
};

// A request the service could not carry out (the device is offline, no answer in time).
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RemoteConfigSettings {
  // The local file standing in for the remote service; none: no configuration
  // is served and fetches are skipped. Its form:
  //   {"environments": {"<environment id>": {
  //       "entries": {"<key>": <any JSON>, ...},
  //       "rules": [{"conditions": {"appVersion": "0.1.0"}, "entries": {...}}, ...]}}}
  // A rule whose every condition equals the app or user attribute of that
  // name adds its entries over the plain ones, in rule order.
  std::optional<std::filesystem::path> configFile;
  // Keeps the values of the last successful fetch for later sessions.
  std::filesystem::path cacheFile;
  // How long the stand-in takes to answer a request, in game seconds.
  double responseDelaySeconds = 0.0;
  // The bound of a fetch or a sign-in when the caller gives none, in game seconds.
  double requestTimeLimitSeconds = 5.0;
  // The platform's connectivity check, such as reading AppState::online.
  std::function<bool()> isOnline;
};

// Local stand-in of the platform's services core (initialisation with an
// environment name, connectivity), its anonymous sign-in and its remote
// configuration (environment id, fetch with user and app attributes, JSON
// values by key, origin of the values).
//
// Requests answer on a later main-loop turn, after the configured delay, and
// never later than their time limit. The environment id is treated as a
// credential: it is neither written to the outbox nor logged.
//
// Main thread only. A request still running when the service is destroyed
// finishes against the service's state, which it keeps alive.
class RemoteConfigService {
 public:
  // The cache's file name inside the user data folder.
  static constexpr const char* kCacheFileName = "remote-config-cache.json";

  RemoteConfigService(RemoteConfigSettings settings, std::shared_ptr<Outbox> outbox);
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  [[nodiscard]] bool IsOnline() const;

  // Throws std::invalid_argument into the task for an empty name.
  Task<> InitializeAsync(std::string environmentName);
  [[nodiscard]] bool IsInitialized() const;
  [[nodiscard]] const std::string& EnvironmentName() const;

  // Fails with ServiceError when offline or unanswered in time; std::logic_error before initialisation.
  Task<> SignInAnonymouslyAsync();
  Task<> SignInAnonymouslyAsync(double timeLimitSeconds);
  [[nodiscard]] bool IsSignedIn() const;
  [[nodiscard]] const std::string& PlayerId() const;

  void SetEnvironmentId(std::string environmentId);
  // Fetches the configuration of the environment id with the two attribute
  // records (JSON objects). Throws std::logic_error into the task when called
  // before initialisation, before sign-in or without an environment id.
  Task<FetchResult> FetchConfigsAsync(nlohmann::ordered_json userAttributes, nlohmann::ordered_json appAttributes);
  Task<FetchResult> FetchConfigsAsync(nlohmann::ordered_json userAttributes, nlohmann::ordered_json appAttributes,
                                      double timeLimitSeconds);

  // The value under `key` as compact JSON text, or `defaultValue` when there is none.
  [[nodiscard]] std::string GetJson(std::string_view key, std::string_view defaultValue) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  [[nodiscard]] ConfigOrigin Origin() const;

 private:
  std::shared_ptr<detail::RemoteConfigState> state_;
};

}  // namespace platform
