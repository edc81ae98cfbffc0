/*
 * Feeds analytics events, session changes and, if enabled, logged exceptions to one AppMetrica
 * client shared by all providers. Instance makes the client on first use, from the factory set
 * earlier or else as an inert one, so SetPlatformClientFactory has to run before that. The first
 * Connect activates the client with its component's settings and resumes the session. From then on
 * OnApplicationPause follows the pause state.
 */
#include "game/analytics/AppmetricaAnalyticsProvider.h"

#include <mutex>
#include <utility>
#include <vector>

#include "game/analytics/SceneInstanceLookup.h"
#include "game/analytics/ServiceEventData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

struct PlatformClientSource {
  std::mutex mutex;
  AppmetricaAnalyticsProvider::ClientFactory factory;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation, and C++ makes its construction thread-safe.
PlatformClientSource& ClientSource() {
  static PlatformClientSource source;
  return source;
}

// The object goes under a holder in the scene that is never unloaded, so
// unloading its own scene leaves it (and its children) alive.
void KeepAliveAcrossSceneLoads(platform::GameObject& object) {
  platform::Engine& engine = object.GetEngine();
  platform::Scene& persistent = engine.PersistentScene();
  // An object already in the persistent scene needs no holder.
  if (object.GetScene() == &persistent) return;
  platform::GameObject& holder = engine.CreateGameObject(object.Name(), &persistent);
  object.SetParent(&holder);
}

}  // namespace

bool AppmetricaAnalyticsProvider::_isInitialized = false;
platform::LazyClient<platform::AppMetricaClient> AppmetricaAnalyticsProvider::_metrica;
platform::ObjRef<AppmetricaAnalyticsProvider> AppmetricaAnalyticsProvider::_instanceObject;

const platform::Registered AppmetricaAnalyticsProvider::registration_ =
    platform::Reflect<AppmetricaAnalyticsProvider>("AppmetricaAnalyticsProvider")
        .Base<platform::Behaviour>()
        .Base<brevix::IBXAnalyticsProvider>()
        .Field("apiKey", &AppmetricaAnalyticsProvider::apiKey)
        .Field("exceptionsReporting", &AppmetricaAnalyticsProvider::exceptionsReporting)
        .Field("sessionTimeoutSeconds", &AppmetricaAnalyticsProvider::sessionTimeoutSeconds)
        .Field("locationTracking", &AppmetricaAnalyticsProvider::locationTracking)
        .Field("logs", &AppmetricaAnalyticsProvider::logs)
        .Field("handleFirstActivationAsUpdate", &AppmetricaAnalyticsProvider::handleFirstActivationAsUpdate)
        .Field("statisticsSending", &AppmetricaAnalyticsProvider::statisticsSending)
        .Register();

void AppmetricaAnalyticsProvider::SetPlatformClientFactory(ClientFactory factory) {
  if (_metrica.IsMade()) {
    platform::Log::Warning("AppMetrica: the client is made already; the new platform client is not used");
    return;
  }
  PlatformClientSource& source = ClientSource();
  std::lock_guard lock(source.mutex);
  source.factory = std::move(factory);
}

platform::AppMetricaClient& AppmetricaAnalyticsProvider::Instance() {
  return _metrica.Get([]() -> std::unique_ptr<platform::AppMetricaClient> {
    // The factory is copied under the lock but called after it is released, so the mutex is not
    // held while the factory's own code runs.
    ClientFactory factory;
    {
      PlatformClientSource& source = ClientSource();
      std::lock_guard lock(source.mutex);
      factory = source.factory;
    }
    std::unique_ptr<platform::AppMetricaClient> client = factory ? factory() : nullptr;
    // Covers both a missing factory and one that returned null, so callers get a usable reference
    // in either case.
    if (client == nullptr) client = std::make_unique<platform::InertAppMetricaClient>();
    return client;
  });
}

AppmetricaAnalyticsProvider* AppmetricaAnalyticsProvider::InstanceObject(platform::Engine& engine) {
  return CachedInstanceInScenes(engine, _instanceObject);
}

void AppmetricaAnalyticsProvider::Connect(const std::optional<std::string>& userId) {
  (void)userId;
  // The flag is static, so the first provider to connect decides the configuration; a later
  // provider's Connect returns here without applying its settings or adding a log listener.
  if (_isInitialized) return;
  _isInitialized = true;
  if (HasOwner()) KeepAliveAcrossSceneLoads(GetGameObject());

  platform::AppMetricaConfig config;
  config.apiKey = apiKey;
  config.sessionTimeoutSeconds = sessionTimeoutSeconds;
  config.logs = logs;
  config.handleFirstActivationAsUpdate = handleFirstActivationAsUpdate;
  config.statisticsSending = statisticsSending;
  config.locationTracking = locationTracking;
  Instance().Activate(config);
  // Pause changes are ignored until Connect, so the first resume is issued here, once the client
  // has its configuration.
  Instance().ResumeSession();

  // The stored listener guards against a second registration and is what OnDisable needs to remove
  // it.
  if (exceptionsReporting && !_logListener) _logListener = platform::Log::AddListener(&HandleLog);
}

void AppmetricaAnalyticsProvider::HandleLog(const platform::LogEntry& entry) {
  if (entry.level != platform::LogLevel::Exception) return;
  // The engine's log keeps no stack trace with its entries.
  Instance().ReportError(entry.message, {});
}

void AppmetricaAnalyticsProvider::OnApplicationPause(bool paused) {
  // Repeated notifications are dropped: from a running state, the calls true, true, false give one
  // PauseSession and one ResumeSession.
  if (!_isInitialized || paused == _actualPauseStatus) return;
  _actualPauseStatus = paused;
  if (paused) {
    Instance().PauseSession();
  } else {
    Instance().ResumeSession();
  }
}

void AppmetricaAnalyticsProvider::OnDisable() {
  if (!_logListener) return;
  platform::Log::RemoveListener(*_logListener);
  // Cleared so that another OnDisable returns at once and does not remove the same listener twice.
  _logListener.reset();
}

void AppmetricaAnalyticsProvider::SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) {
  const std::vector<brevix::BXAnalyticsParameter> parameters = event.AnalyticsParameters();
  if (parameters.empty()) {
    Instance().ReportEvent(ServiceEventName(event));
  } else {
    Instance().ReportEvent(ServiceEventName(event), ValueMap(parameters));
  }
  // Requested after each event, so that events are not left waiting in the client's buffer.
  Instance().SendEventsBuffer();
}

}  // namespace game
