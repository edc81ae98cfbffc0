#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/LazyClient.h"

namespace game {

// Sends the game's analytics events and the engine's exception logs to
// AppMetrica. Lives on a scene object of the context scene, which authors its
// configuration. The client and the first-connection flag belong to the
// process: the first Connect activates the one client and keeps its provider
// alive across scene loads; later ones do nothing.
class AppmetricaAnalyticsProvider : public platform::Behaviour, public brevix::IBXAnalyticsProvider {
 public:
  using ClientFactory = std::function<std::unique_ptr<platform::AppMetricaClient>()>;

  // How the process's client is made on a platform that has the service (the
  // local stand-in here). Without a factory, or when it makes none, the client
  // does nothing. Takes effect only before the client is first made.
  static void SetPlatformClientFactory(ClientFactory factory);

  // The process's client, made on first use (at most once, from any thread).
  [[nodiscard]] static platform::AppMetricaClient& Instance();
  // The cached instance while it exists, else the first one in the scenes (then cached); null when none.
  [[nodiscard]] static AppmetricaAnalyticsProvider* InstanceObject(platform::Engine& engine);

  // Only the first call in the process acts: moves this object to the scene
  // that is never unloaded, activates the client with the authored
  // configuration, resumes its session and, with `exceptionsReporting`,
  // starts forwarding the engine's exception logs. `userId` is not used.
  void Connect(const std::optional<std::string>& userId) override;
  // The event by name (with a map of its parameters' values when it has
  // any), then the client's buffer sent at once.
  void SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) override;

 protected:
  // Once the process is connected, pauses or resumes the client's session
  // when `paused` differs from the state last passed on.
  void OnApplicationPause(bool paused) override;
  // Stops forwarding exception logs (a destroyed provider is disabled first).
  void OnDisable() override;

 private:
  static void HandleLog(const platform::LogEntry& entry);

  // Authored.
  std::string apiKey;  // handed to the client only, never logged
  bool exceptionsReporting = true;
  unsigned sessionTimeoutSeconds = 10;
  bool locationTracking = false;
  bool logs = false;
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;

  bool _actualPauseStatus = false;
  std::optional<int> _logListener;

  // Main thread only.
  static bool _isInitialized;
  // Made by Instance; its lock guards the creation alone, so later reads take none.
  static platform::LazyClient<platform::AppMetricaClient> _metrica;
  static platform::ObjRef<AppmetricaAnalyticsProvider> _instanceObject;
  static const platform::Registered registration_;
};

}  // namespace game
