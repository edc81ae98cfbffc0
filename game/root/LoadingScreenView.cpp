/*
 * Runs the boot as a chain of coroutines that advance with the frames. Boot waits for
 * InitializeRemoteConfigAsync, which starts RemoteStep and watches the clock beside it, so a late
 * step is abandoned and the boot goes on. After that the context scene is loaded and the boot
 * scene unloaded. Trouble with the remote configuration only produces log lines; a missing asset
 * store or a failed scene load ends the boot through ShowFailure.
 */
#include "game/root/LoadingScreenView.h"

#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModules.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigService.h"

namespace game {

const platform::Registered LoadingScreenView::registration_ =
    platform::Reflect<LoadingScreenView>("LoadingScreenView")
        .Base<platform::Behaviour>()
        .Field("contextScene", &LoadingScreenView::contextScene)
        .Field("loadingSlider", &LoadingScreenView::loadingSlider)
        .Field("errorLabel", &LoadingScreenView::errorLabel)
        .Field("devKeyRemoteConfig", &LoadingScreenView::devKeyRemoteConfig)
        .Field("productionKeyRemoteConfig", &LoadingScreenView::productionKeyRemoteConfig)
        .Field("remoteStepTimeLimit", &LoadingScreenView::remoteStepTimeLimit)
        .Register();

void LoadingScreenView::OnCreated() { Boot().Forget(); }

// Dropping the life object also stops a remote step that is still waiting when the screen goes.
void LoadingScreenView::OnDestroyed() { remoteStepLife_.reset(); }

void LoadingScreenView::SetProgress(float value) const {
  if (loadingSlider) loadingSlider->SetValue(value);
}

void LoadingScreenView::ShowFailure(const std::string& reason) {
  const std::string message = "The game could not start: " + reason;
  platform::Log::Error(message, this);
  if (errorLabel) {
    errorLabel->SetText(message);
    errorLabel->GetGameObject().SetActive(true);
  }
  // A failure counts as finished too, so code that waits on IsFinished does not wait for ever.
  finished_ = true;
}

platform::Task<> LoadingScreenView::Boot() {
  co_await platform::BindOwner(*this);
  // Held as a reference that is checked again after the waits below, since the scene may be gone
  // by then.
  platform::ObjRef<platform::Scene> bootScene(GetGameObject().GetScene());
  // The boot scene runs before any container exists: the modules come from
  // the engine this screen lives on.
  const platform::EngineModules& modules = GetGameObject().GetEngine().Modules();

  const platform::RemoteConfigService* remote = modules.Find<platform::RemoteConfigService>();
  if (remote != nullptr && remote->IsOnline()) {
    platform::Task<> step = InitializeRemoteConfigAsync();
    co_await step;
  }

  platform::AssetStore* store = modules.Find<platform::AssetStore>();
  if (store == nullptr) {
    ShowFailure("the loading screen's engine has no asset store to load the game from");
    co_return;
  }
  operation = store->LoadScene(contextScene);
  while (!operation->IsDone()) {
    SetProgress(operation->Progress());
    co_await platform::NextFrame();
  }
  if (operation->Failed()) {
    ShowFailure(operation->Error()->what());
    co_return;
  }
  // The loop ends without showing the last progress, so the slider is filled here and given one
  // frame before the scene is unloaded.
  SetProgress(1.0f);
  co_await platform::NextFrame();

  // Set before the unload because this screen lives in the scene being unloaded, and its coroutine
  // may not run on after the wait.
  finished_ = true;
  if (platform::Scene* scene = bootScene.Get()) {
    auto unload = store->UnloadScene(*scene);
    platform::Task<> gone = unload->Wait();
    co_await gone;
  }
}

platform::Task<> LoadingScreenView::InitializeRemoteConfigAsync() {
  co_await platform::BindOwner(*this);
  // The step has no bound of its own; the boot gives it one so a silent service cannot hold the game.
  const platform::Time& time = GetGameObject().GetEngine().GetTime();
  // An absolute moment in game time: started at 3 s with a limit of 10, the step has until 13 s.
  const double deadline = time.TimeSinceStart() + remoteStepTimeLimit;
  remoteStepLife_ = std::make_unique<platform::Object>();
  platform::Task<bool> step = RemoteStep(*remoteStepLife_, deadline);
  while (!step.IsDone() && time.TimeSinceStart() < deadline) co_await platform::NextFrame();
  // Result is read only once the step is done. False covers both a step still running and one that
  // reported itself late, and both lead to the same warning.
  const bool inTime = step.IsDone() && step.Result();
  if (!step.IsDone()) remoteStepLife_.reset();
  if (!inTime) platform::Log::Warning("Remote configuration took too long; starting with the authored values.");
}

platform::Task<bool> LoadingScreenView::RemoteStep(const platform::Object& life, double deadline) {
  co_await platform::BindOwner(life);
  // True means only that the step was not late, not that any configuration arrived. The early
  // exits below use it the same way.
  if (devKeyRemoteConfig.empty() && productionKeyRemoteConfig.empty()) co_return true;
  platform::Engine& engine = GetGameObject().GetEngine();
  platform::RemoteConfigService* service = engine.Modules().Find<platform::RemoteConfigService>();
  if (service == nullptr) co_return true;
  platform::RemoteConfigService& remote = *service;
  const platform::AppState& app = engine.App();
  const bool development = app.isDevelopmentBuild || app.isEditor;
  const std::string environmentName = development ? "dev" : "production";
  const std::string environmentId = development ? devKeyRemoteConfig : productionKeyRemoteConfig;
  // The other environment's id may be set while the one for this build is empty; there is nothing
  // to fetch then.
  if (environmentId.empty()) co_return true;

  // Each request may take only what is left of the step's time, so none of
  // them lands once the boot has gone on without it.
  const platform::Time& time = engine.GetTime();
  // With a deadline of 13 s and the clock at 11.5 s, 1.5 s are left for the next request.
  const auto remaining = [&time, deadline] { return deadline - time.TimeSinceStart(); };
  bool answeredInTime = true;
  try {
    platform::Task<> initialise = remote.InitializeAsync(environmentName);
    co_await initialise;
    if (!remote.IsSignedIn()) {
      // InitializeAsync is given no time limit, so the clock is checked after it and before the
      // sign-in is sent.
      if (remaining() <= 0.0) co_return false;
      platform::Task<> signIn = remote.SignInAnonymouslyAsync(remaining());
      co_await signIn;
    }
    // A sign-in may end without success; the fetch is then skipped and the boot goes on without a
    // lateness warning.
    if (!remote.IsSignedIn()) co_return true;
    remote.SetEnvironmentId(environmentId);
    if (remaining() <= 0.0) co_return false;
    nlohmann::ordered_json appAttributes = {{"appVersion", app.version}};
    platform::Task<platform::FetchResult> fetch =
        remote.FetchConfigsAsync(nlohmann::ordered_json::object(), appAttributes, remaining());
    const platform::FetchResult result = co_await fetch;
    // Only a timeout counts as late. A fetch that ended with another status still returns true.
    answeredInTime = result.status != platform::FetchStatus::TimedOut;
  } catch (const std::exception& error) {
    // An error after the deadline is reported as lateness by the caller; an earlier one is logged
    // here and ends the step normally.
    if (remaining() <= 0.0) co_return false;
    platform::Log::Warning(std::string("Remote configuration skipped: ") + error.what());
    co_return true;
  }
  // These messages only tell a developer where the values came from and do not affect the result.
  if (development) {
    switch (remote.Origin()) {
      case platform::ConfigOrigin::Default:
        platform::Log::Info("No settings loaded this session; using default values.");
        break;
      case platform::ConfigOrigin::Cached:
        platform::Log::Info("No settings loaded this session; using cached values from a previous session.");
        break;
      case platform::ConfigOrigin::Remote:
        platform::Log::Info("New settings loaded this session; update values accordingly.");
        break;
    }
  }
  co_return answeredInTime;
}

}  // namespace game
