/*
 * Keeps the registry of scene keys and paths, and runs loads, unloads and reloads as coroutines
 * spread over main-loop turns. Init must fill the registry and UseModules must supply the store
 * before a load can start. The public operations check their preconditions at once, then start a
 * coroutine and let it go. While it runs, its key sits in _loadingScenes, which blocks a second
 * operation on that key. A finished load records the scene by key and by instance id, and an
 * unload drops both records, so the two maps have to change together.
 */
#include "framework/scenes/BXScenesService.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "framework/core/context/BXDebug.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"

namespace brevix {

const platform::Registered IBXScenesService::registration_ =
    platform::Reflect<IBXScenesService>("IBXScenesService").Base<IBXService>().Register();
const platform::Registered BXScenesService::registration_ =
    platform::Reflect<BXScenesService>("BXScenesService")
        .Base<IBXScenesService>()
        .InjectMethod("InjectModules", &BXScenesService::InjectModules)
        .InjectMethod("Init", &BXScenesService::Init)
        .Register();

// Rebuilds the registry only: records of loaded scenes and running operations are kept, so a
// second call does not make the service forget a loaded scene.
void BXScenesService::Init(BXScenesDatabase* database) {
  _availableScenes.clear();
  _scenesMap.clear();
  if (database == nullptr) {
    BXDebug::LogError("The scenes service has no scenes database; no scene can be loaded");
    return;
  }
  for (const BXScenesGroupContainer& group : database->Groups()) {
    std::vector<BXScene> scenes;
    scenes.reserve(group.Scenes().size());
    for (const BXSceneContainer& entry : group.Scenes()) {
      BXScene key(entry.Id(), entry.Name());
      // A scene id listed in two groups ends with the later path, yet its key stands in both
      // groups' lists. The key is copied here, so this has to come before the move below.
      _availableScenes.insert_or_assign(key, entry.Scene().ScenePath());
      scenes.push_back(std::move(key));
    }
    _scenesMap.insert_or_assign(BXScenesGroup(group.Id(), group.Name()), std::move(scenes));
  }
}

void BXScenesService::UseModules(platform::Engine* engine, platform::AssetStore* store) {
  engine_ = engine;
  assetStore_ = store;
}

void BXScenesService::InjectModules(BXEngineModule<platform::Engine>* engine,
                                    BXEngineModule<platform::AssetStore>* store) {
  UseModules(ModuleOf(engine), ModuleOf(store));
}

bool BXScenesService::IsLoading(const BXScene& bxScene) const {
  return std::find(_loadingScenes.begin(), _loadingScenes.end(), bxScene) != _loadingScenes.end();
}

// The reference points into the registry, or to one shared empty list; a later Init invalidates a
// reference into the registry.
const std::vector<BXScene>& BXScenesService::GetBXScenes(const BXScenesGroup& scenesGroup) const {
  static const std::vector<BXScene> kNone;
  const auto found = _scenesMap.find(scenesGroup);
  return found != _scenesMap.end() ? found->second : kNone;
}

bool BXScenesService::GetActiveScene(BXScene& bxScene) const {
  const platform::Scene* active = engine_ != nullptr ? engine_->ActiveScene() : nullptr;
  if (active != nullptr) {
    if (const auto found = _sceneToBXScene.find(active->InstanceId()); found != _sceneToBXScene.end()) {
      bxScene = found->second;
      return true;
    }
  }
  // The caller's key is overwritten on failure too, so an earlier value in it cannot be taken for
  // the active scene.
  bxScene = BXScene::NewId();
  return false;
}

platform::Scene* BXScenesService::GetScene(const BXScene& scene) const {
  const auto found = _loadedScenes.find(scene);
  return found != _loadedScenes.end() ? found->second.Get() : nullptr;
}

const std::string* BXScenesService::FindScenePath(const BXScene& bxScene) const {
  const auto found = _availableScenes.find(bxScene);
  return found != _availableScenes.end() ? &found->second : nullptr;
}

void BXScenesService::LoadScene(const BXScene& bxScene, bool setActive, LoadCallback loadCallback) {
  const std::string* path = FindScenePath(bxScene);
  if (path == nullptr || !CanStartLoad(bxScene, *path)) return;
  // The path points into the registry, which Init may clear while the load is suspended; RunLoad
  // therefore takes its own copies of the key and the path.
  RunLoad(bxScene, *path, setActive, std::move(loadCallback)).Forget();
}

void BXScenesService::UnloadScene(const BXScene& bxScene, UnloadCallback unloadCallback) {
  if (!IsLoaded(bxScene)) return;
  // A key that is both loaded and in _loadingScenes is being unloaded, because RunLoad takes its
  // entry out before it records the scene.
  if (IsLoading(bxScene)) {
    BXDebug::LogError("Scene {0} is already unloading; it was not unloaded again", bxScene.Name());
    return;
  }
  RunUnload(bxScene, std::move(unloadCallback)).Forget();
}

void BXScenesService::ReloadScene(const BXScene& bxScene, UnloadCallback unloadCallback, LoadCallback loadCallback) {
  BXScene active;
  // Asked before the unload starts, because RunUnload erases the instance id record that
  // GetActiveScene looks up.
  const bool wasActive = GetActiveScene(active) && active == bxScene;
  if (!IsLoaded(bxScene)) return;
  if (IsLoading(bxScene)) {
    BXDebug::LogError("Scene {0} is already unloading; it was not reloaded", bxScene.Name());
    return;
  }
  RunReload(bxScene, wasActive, std::move(unloadCallback), std::move(loadCallback)).Forget();
}

bool BXScenesService::CanStartLoad(const BXScene& bxScene, const std::string& path) const {
  if (IsLoaded(bxScene) || IsLoading(bxScene)) {
    BXDebug::LogError("Scene {0} is already loaded or loading; it was not loaded again", bxScene.Name());
    return false;
  }
  const platform::AssetStore* store = assetStore_;
  if (store == nullptr) {
    BXDebug::LogError("Scene {0} was not loaded: no asset store is bound", bxScene.Name());
    return false;
  }
  if (!platform::IsValidAssetKey(path)) {
    BXDebug::LogError("Scene {0} was not loaded: its path \"{1}\" is not a valid asset key", bxScene.Name(), path);
    return false;
  }
  // This also covers two keys that share one file: while the first key's scene is present, the
  // second key is refused although it is itself not loaded.
  if (store->IsLoading(path) || store->FindSceneByPath(path) != nullptr) {
    BXDebug::LogError("Scene {0} was not loaded: a scene with the path \"{1}\" is already loaded or loading",
                      bxScene.Name(), path);
    return false;
  }
  std::error_code error;
  // With an error code passed, a failed file system query returns false instead of throwing, and
  // is reported like a missing file.
  if (!std::filesystem::is_regular_file(store->Root() / path, error)) {
    BXDebug::LogError("Scene {0} was not loaded: there is no scene file \"{1}\"", bxScene.Name(), path);
    return false;
  }
  return true;
}

void BXScenesService::EraseFirstLoading(const BXScene& bxScene) {
  const auto found = std::find(_loadingScenes.begin(), _loadingScenes.end(), bxScene);
  if (found != _loadingScenes.end()) _loadingScenes.erase(found);
}

platform::Task<> BXScenesService::RunLoad(BXScene bxScene, std::string path, bool setActive,
                                          LoadCallback loadCallback) {
  platform::BindOwner owner(*this);
  co_await owner;
  // Entered before the event is raised, so a listener already sees IsLoading as true, and its
  // attempt to load the same key again is refused.
  _loadingScenes.push_back(bxScene);
  _onSceneLoad.Raise(bxScene);

  // Read after the listeners have run. If the store is null by now, the operation stays null, the
  // wait is skipped and the load ends on the failure path.
  platform::AssetStore* store = assetStore_;
  std::shared_ptr<platform::SceneLoad> operation;
  if (store != nullptr) operation = store->LoadSceneAdditive(path);
  while (operation != nullptr && !operation->IsDone()) co_await platform::NextFrame{};

  // Taken out before any outcome is announced, so a listener of OnSceneLoadFailed may start a new
  // load of the same key.
  EraseFirstLoading(bxScene);
  platform::Scene* scene = operation != nullptr && operation->Succeeded() ? operation->Result() : nullptr;
  if (scene == nullptr) {
    const bool explained = operation != nullptr && operation->Error().has_value();
    BXDebug::LogError("Scene {0} failed to load: {1}", bxScene.Name(),
                      explained ? std::string(operation->Error()->what()) : std::string("the engine gave no scene"));
    _onSceneLoadFailed.Raise(bxScene);
    co_return;
  }
  // Both records are made before the callback and OnSceneLoaded, so code run from either can
  // already find the scene by its key.
  _loadedScenes.insert_or_assign(bxScene, platform::ObjRef<platform::Scene>(scene));
  _sceneToBXScene.insert_or_assign(scene->InstanceId(), bxScene);
  if (setActive) {
    if (engine_ != nullptr) engine_->SetActiveScene(*scene);
  }
  if (loadCallback) loadCallback(*scene);
  _onSceneLoaded.Raise(bxScene);
}

platform::Task<> BXScenesService::RunUnload(BXScene bxScene, UnloadCallback unloadCallback) {
  platform::BindOwner owner(*this);
  co_await owner;
  _loadingScenes.push_back(bxScene);
  _onSceneUnload.Raise(bxScene);

  // The id is noted before the unload, since the scene may be gone afterwards; zero means that
  // there was no scene object to take it from.
  std::int32_t sceneId = 0;
  std::shared_ptr<platform::AsyncOperation> operation;
  if (const auto found = _loadedScenes.find(bxScene); found != _loadedScenes.end()) {
    if (platform::Scene* scene = found->second.Get()) {
      sceneId = scene->InstanceId();
      platform::AssetStore* store = assetStore_;
      // A scene that other code already unloaded only needs its records dropped.
      if (store != nullptr && scene->IsLoaded()) operation = store->UnloadScene(*scene);
    }
  }
  while (operation != nullptr && !operation->IsDone()) co_await platform::NextFrame{};
  // A failed unload only warns: the records are still dropped, and the callback and
  // OnSceneUnloaded follow as after a successful one.
  if (operation != nullptr && operation->Failed()) {
    BXDebug::LogWarning("Scene {0} did not unload cleanly: {1}", bxScene.Name(),
                        std::string(operation->Error()->what()));
  }

  EraseFirstLoading(bxScene);
  _loadedScenes.erase(bxScene);
  if (sceneId != 0) _sceneToBXScene.erase(sceneId);
  if (unloadCallback) unloadCallback();
  _onSceneUnloaded.Raise(bxScene);
}

platform::Task<> BXScenesService::RunReload(BXScene bxScene, bool setActive, UnloadCallback unloadCallback,
                                            LoadCallback loadCallback) {
  platform::BindOwner owner(*this);
  co_await owner;
  auto unload = RunUnload(bxScene, std::move(unloadCallback));
  co_await unload;
  // Turns have passed and callbacks have run since ReloadScene made its checks, so path and
  // preconditions are checked afresh. If the load is refused here, the scene stays unloaded and
  // loadCallback is not called.
  const std::string* path = FindScenePath(bxScene);
  if (path == nullptr || !CanStartLoad(bxScene, *path)) co_return;
  auto load = RunLoad(bxScene, *path, setActive, std::move(loadCallback));
  co_await load;
}

}  // namespace brevix
