/*
 * Fills one container with the engine's modules, the loaded data files and the services, then
 * builds three system lists that are given that container. The modules come from the engine, and
 * the later binding steps take what they need back out of the container, so the order inside Setup
 * is part of the code's logic. Setup only makes and binds services; resolving them waits for Init.
 * The update callbacks then run whichever list exists, and OnDestroyed takes the lists down again.
 */
#include "game/root/ContextRoot.h"

#include "framework/core/analytics/BXAnalyticsProvider.h"
#include "framework/core/analytics/BXAnalyticsService.h"
#include "framework/core/context/BXDebug.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/keys/BXDatabase.h"
#include "framework/core/tags/BXTagsService.h"
#include "framework/entities/BXWorldsService.h"
#include "framework/pools/BXSplitPoolService.h"
#include "framework/scenes/BXScenesService.h"
#include "framework/ui/service/BXUIService.h"
#include "game/analytics/AmplitudeAnalyticsProvider.h"
#include "game/analytics/AppmetricaAnalyticsProvider.h"
#include "game/analytics/AppsFlyerAnalyticsProvider.h"
#include "game/data/DatabaseContentCheck.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/PoolCallbacksService.h"
#include "game/services/RealTimeClock.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsService.h"
#include "game/services/TechService.h"
#include "game/services/VibrationsService.h"
#include "game/world/player/InputService.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModules.h"
#include "platform/core/Log.h"
#include "platform/services/AmplitudeClient.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/AppsFlyerClient.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/services/FacebookPlatform.h"
#include "platform/services/HapticPresets.h"
#include "platform/services/Outbox.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"

namespace game {

// Only the databases and the three build settings are registered. The lists, the tech service
// pointer and the system rows are set by code at run time and stay out.
const platform::Registered ContextRoot::registration_ =
    platform::Reflect<ContextRoot>("ContextRoot")
        .Base<brevix::BXContextRoot>()
        .Field("databases", &ContextRoot::databases)
        .Field("amplitudeApiId", &ContextRoot::amplitudeApiId)
        .Field("facebookAppId", &ContextRoot::facebookAppId)
        .Field("facebookClientToken", &ContextRoot::facebookClientToken)
        .Register();

namespace {

constexpr int kTweenCapacity = 1250;
constexpr int kSequenceCapacity = 312;

// Binds the module of type T plugged into the engine, sharing its ownership
// when the engine was handed it; `what` names it when none is plugged in.
template <class T>
void BindPlugged(brevix::BXContainer& container, const platform::EngineModules& modules, const char* what) {
  std::shared_ptr<T> module = modules.FindShared<T>();
  // The exception stops the set-up at the root, with a text built from `what`: "asset store" gives
  // "The context root needs the engine's asset store, and none is plugged into its engine".
  if (module == nullptr) {
    throw std::logic_error(std::string("The context root needs the engine's ") + what +
                           ", and none is plugged into its engine");
  }
  brevix::BindEngineModule(container, std::move(module));
}

// The outbox of the outside services' clients, shared with them.
std::shared_ptr<platform::Outbox> OutboxOf(const brevix::BXContainer& container) {
  // Looks in the container, not in the engine, so it works only after BindEngineModules has run.
  return brevix::RequireSharedEngineModule<platform::Outbox>(container, "The context root");
}

}  // namespace

void ContextRoot::PreInit() {
  platform::AppState& app = GetGameObject().GetEngine().App();
  // The refresh rate is read once: on a 120 Hz display the target becomes 120, and this code does
  // not follow a later change of the display.
  app.targetFrameRate = app.displayRefreshRate;
  app.keepScreenAwake = true;
  brevix::BXDebug::Log("Context Root Pre Init");
  brevix::BXDebug::Log("Target Framerate: {0}", app.targetFrameRate);
}

void ContextRoot::Setup(brevix::BXContainer& container) {
  // Modules go first because the next two steps take them from the container: the databases need
  // the asset store and the remote configuration, the services need the outbox and the preference
  // store.
  BindEngineModules(container);
  BindDatabases(container);
  BindServices(container);
  brevix::BXDebug::Log("Context Root Setup Container");
  // Also relies on BindEngineModules having bound the tween engine.
  brevix::RequireEngineModule<platform::Tweens>(container, "The context root")
      .SetCapacity(kTweenCapacity, kSequenceCapacity);
}

void ContextRoot::BindEngineModules(brevix::BXContainer& container) {
  // The modules of the root's own engine: everything after this is handed
  // its modules by the container.
  platform::Engine& engine = GetGameObject().GetEngine();
  const platform::EngineModules& modules = engine.Modules();
  // The engine is passed as a plain reference, while the modules below are passed as shared
  // pointers.
  brevix::BindEngineModule(container, engine);
  // The first module that is missing throws, so the ones after it are then not bound.
  BindPlugged<platform::AssetStore>(container, modules, "asset store");
  BindPlugged<platform::Tweens>(container, modules, "tween engine");
  BindPlugged<platform::RemoteConfigService>(container, modules, "remote configuration");
  BindPlugged<platform::DeveloperConsole>(container, modules, "developer console");
  BindPlugged<platform::Outbox>(container, modules, "outbox of the outside services");
  BindPlugged<platform::PreferenceStore>(container, modules, "preference store");
}

void ContextRoot::BindDatabases(brevix::BXContainer& container) {
  platform::DataAssets& data = brevix::RequireEngineModule<platform::AssetStore>(container, "The context root").Data();
  platform::RemoteConfigService& remote =
      brevix::RequireEngineModule<platform::RemoteConfigService>(container, "The context root");
  // The files are gathered before anything is bound, because the content check below looks at all
  // of them together.
  std::vector<LoadedDataFile> loaded;
  for (const platform::DataRef& ref : databases) {
    try {
      // When Load throws, nothing is appended. `loaded` therefore holds only files that could be
      // read, and its last entry is the one just loaded. Exceptions other than LoadError are not
      // caught here and end the set-up.
      loaded.push_back({ref.Key(), data.Load(ref)});
    } catch (const platform::LoadError& error) {
      // One unreadable database is reported; the others are still bound, so what
      // can run does.
      platform::Log::Error(error.what(), this);
      continue;
    }
    // The cast gives null for a file that is not a BXDatabase, and such a file keeps its authored
    // content. Overrides are applied before the content check, so the check sees the values the
    // game will run with.
    if (auto* remoteData = dynamic_cast<brevix::BXDatabase*>(loaded.back().object.get())) {
      remoteData->ApplyRemoteOverride(
          [&remote](const std::string& key, const std::string& fallback) { return remote.GetJson(key, fallback); });
    }
  }
  // Problems are only logged; the files they concern are still bound.
  for (const std::string& problem : DatabaseContentProblems(loaded)) platform::Log::Error(problem, this);
  // Moving empties the entries of `loaded`, so this has to stay after the check.
  for (LoadedDataFile& file : loaded) container.Bind(std::move(file.object));
}

// The type in the angle brackets is the one a service is asked for by: Init resolves
// IBXAnalyticsService and IBXWorldsService without naming the classes behind them. Changing that
// type here means changing the Resolve calls as well.
void ContextRoot::BindServices(brevix::BXContainer& container) {
  const std::shared_ptr<platform::Outbox> outbox = OutboxOf(container);

  container.Bind<brevix::IBXScenesService>(std::make_shared<brevix::BXScenesService>());
  container.Bind<brevix::IBXUIService>(std::make_shared<brevix::BXUIService>());
  container.Bind<brevix::IBXTagsService>(std::make_shared<brevix::BXTagsService>());
  container.Bind<brevix::IBXWorldsService>(std::make_shared<brevix::BXWorldsService>());
  container.Bind<brevix::IBXEventsService>(std::make_shared<brevix::BXEventsService>());
  container.Bind<brevix::IBXAnalyticsService>(std::make_shared<brevix::BXAnalyticsService>());
  container.Bind<brevix::IBXPoolsService>(std::make_shared<brevix::BXSplitPoolService>());
  container.Bind<PoolCallbacksService>(std::make_shared<PoolCallbacksService>());
  auto tech = std::make_shared<TechService>(std::make_shared<platform::FacebookPlatform>(
      outbox, platform::FacebookSettings{.appId = facebookAppId, .clientToken = facebookClientToken}));
  // Taken before the move on the next line, which leaves `tech` empty. This pointer does not own
  // the service; the container is given the ownership, and the pointer is used to pass on
  // application pauses.
  _techService = tech.get();
  container.Bind<TechService>(std::move(tech));
  container.Bind<SettingsService>(std::make_shared<SettingsService>());
  container.Bind<VibrationsService>(std::make_shared<VibrationsService>(
      std::make_shared<platform::HapticPresets>(outbox), MainLoopClock(GetGameObject().GetEngine())));
  container.Bind<CraftResourcesService>(std::make_shared<CraftResourcesService>());
  container.Bind<SaveService>(std::make_shared<SaveService>(
      brevix::RequireSharedEngineModule<platform::PreferenceStore>(container, "The context root")));
  container.Bind<PlayerService>(std::make_shared<PlayerService>());
  container.Bind<SaveControllerService>(std::make_shared<SaveControllerService>());
  container.Bind<GameTaskService>(std::make_shared<GameTaskService>());
  container.Bind<IInputService>(std::make_shared<InputService>());
}

void ContextRoot::Init(brevix::BXContainer& container) {
  // Building a list also sets up its systems, so the analytics providers are registered and
  // connected before any system's Setup runs.
  RegisterAnalytics(container);
  _fixedUpdateSystems = BuildList(SystemList::PhysicsStep, container);
  _updateSystems = BuildList(SystemList::Frame, container);
  _lateUpdateSystems = BuildList(SystemList::Late, container);
}

void ContextRoot::RegisterAnalytics(brevix::BXContainer& container) {
  auto* analytics = container.Resolve<brevix::IBXAnalyticsService>();
  // Analytics is optional: without the service the root goes on to build its lists, whereas
  // BuildList throws when the worlds service is absent.
  if (analytics == nullptr) return;
  const std::shared_ptr<platform::Outbox> outbox = OutboxOf(container);
  analytics->RegisterProvider(std::make_shared<brevix::BXAnalyticsProvider>());
  analytics->RegisterProvider(std::make_shared<AmplitudeAnalyticsProvider>(
      std::make_shared<platform::AmplitudeClient>(outbox), AmplitudeSettings{.API_ID = amplitudeApiId}));
  AppsFlyerAnalyticsProvider* appsFlyer = AppsFlyerAnalyticsProvider::InstanceObject(GetGameObject().GetEngine());
  // The client is set before the provider is registered and connected.
  if (appsFlyer != nullptr) appsFlyer->SetClient(std::make_shared<platform::AppsFlyerClient>(outbox));
  analytics->RegisterProvider(appsFlyer);
  // The factory is installed before InstanceObject is called, so a provider made by that call
  // finds it. It captures the outbox by value and so keeps a share of it after this method has
  // returned.
  AppmetricaAnalyticsProvider::SetPlatformClientFactory(
      [outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
  analytics->RegisterProvider(AppmetricaAnalyticsProvider::InstanceObject(GetGameObject().GetEngine()));
  // Connecting comes last, once all four providers have been handed over.
  analytics->Connect(std::nullopt);
}

std::unique_ptr<platform::ecs::Systems> ContextRoot::BuildList(SystemList list, brevix::BXContainer& container) {
  auto* worlds = container.Resolve<brevix::IBXWorldsService>();
  if (worlds == nullptr) throw std::logic_error("The context root needs the worlds service");
  // The cast fixes the pointer's type, so the systems are given the container as IBXContainer and
  // not as the concrete class.
  auto systems =
      std::make_unique<platform::ecs::Systems>(worlds->Default(), static_cast<brevix::IBXContainer*>(&container));
  // The rows have to be in the list before Init below, which sets up what the list holds.
  AddSystems(systemRows_, list, *systems);
  // Installed before Init, so a system whose Setup throws is reported and the
  // rest of the list is still set up, as a system that throws while running is.
  platform::Engine& engine = GetGameObject().GetEngine();
  // The handler keeps `this` and a reference to the engine. The root owns the list and drops it in
  // OnDestroyed, so the list does not outlive what the handler points to.
  systems->SetErrorHandler([this, &engine](std::exception_ptr error) { engine.ReportError(error, this); });
  systems->Init();
  return systems;
}

void ContextRoot::OnFixedUpdate() {
  // The list is null until Init has built it and again after OnDestroyed; the same holds for the
  // two below.
  if (_fixedUpdateSystems) _fixedUpdateSystems->Run();
}

void ContextRoot::OnUpdate() {
  if (_updateSystems) _updateSystems->Run();
}

void ContextRoot::OnLateUpdate() {
  if (_lateUpdateSystems) _lateUpdateSystems->Run();
}

void ContextRoot::OnApplicationPause(bool paused) {
  // The pointer is null until BindServices has run, and a pause that comes earlier is dropped.
  if (_techService != nullptr) _techService->OnPause(paused);
}

void ContextRoot::OnDestroyed() {
  for (auto* list : {&_fixedUpdateSystems, &_updateSystems, &_lateUpdateSystems}) {
    if (*list) {
      (*list)->Destroy();
      // Clearing the pointer after Destroy makes the update callbacks skip the list and a second
      // call of this method do nothing.
      list->reset();
    }
  }
}

}  // namespace game
