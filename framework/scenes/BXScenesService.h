#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/scenes/BXScenesDatabase.h"
#include "framework/scenes/IBXScenesService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace platform {
class AssetStore;
class Engine;
}  // namespace platform

namespace brevix {

// Bound first, under IBXScenesService; its injected Init builds the registry
// from the scenes database. Scenes load through the engine-level scene
// operations of the asset store, polled once per main-loop turn (the first
// test in the turn the operation starts).
//
// At most one operation runs per key: loading a key that is loaded or
// loading, or unloading a key whose unload runs, is reported and changes
// nothing, as is a path the engine refuses (not a valid asset key, already
// loaded by other code, no such file). A load that fails in the engine after
// it started (bad scene data) is reported, leaves the key neither loading nor
// loaded and raises OnSceneLoadFailed instead of OnSceneLoaded.
class BXScenesService final : public platform::Object, public IBXScenesService {
 public:
  // One key per database entry, BXScene(entry id, entry name), under
  // BXScenesGroup(group id, group name). A repeated scene id replaces the
  // earlier path; a repeated group id replaces the earlier list. A missing
  // database is reported and leaves the registry empty.
  void Init(BXScenesDatabase* database);
  // The engine the scenes load into and the asset store they load through;
  // injected from the container's engine modules. Without a store nothing loads.
  void UseModules(platform::Engine* engine, platform::AssetStore* store);

  BXSceneEvent& OnSceneLoad() override { return _onSceneLoad; }
  BXSceneEvent& OnSceneUnload() override { return _onSceneUnload; }
  BXSceneEvent& OnSceneLoaded() override { return _onSceneLoaded; }
  BXSceneEvent& OnSceneUnloaded() override { return _onSceneUnloaded; }
  BXSceneEvent& OnSceneLoadFailed() override { return _onSceneLoadFailed; }

  [[nodiscard]] bool IsLoading(const BXScene& bxScene) const override;
  [[nodiscard]] bool IsLoading() const override { return !_loadingScenes.empty(); }
  [[nodiscard]] bool IsLoaded(const BXScene& bxScene) const override { return _loadedScenes.contains(bxScene); }
  [[nodiscard]] const std::vector<BXScene>& GetBXScenes(const BXScenesGroup& scenesGroup) const override;
  bool GetActiveScene(BXScene& bxScene) const override;
  [[nodiscard]] platform::Scene* GetScene(const BXScene& scene) const override;

  void LoadScene(const BXScene& bxScene, bool setActive, LoadCallback loadCallback) override;
  void UnloadScene(const BXScene& bxScene, UnloadCallback unloadCallback) override;
  void ReloadScene(const BXScene& bxScene, UnloadCallback unloadCallback, LoadCallback loadCallback) override;

  // The registry's path of the key, or null.
  [[nodiscard]] const std::string* FindScenePath(const BXScene& bxScene) const;

 private:
  // Checks a load before anything is raised; reports why it cannot start.
  [[nodiscard]] bool CanStartLoad(const BXScene& bxScene, const std::string& path) const;
  platform::Task<> RunLoad(BXScene bxScene, std::string path, bool setActive, LoadCallback loadCallback);
  platform::Task<> RunUnload(BXScene bxScene, UnloadCallback unloadCallback);
  platform::Task<> RunReload(BXScene bxScene, bool setActive, UnloadCallback unloadCallback, LoadCallback loadCallback);
  void EraseFirstLoading(const BXScene& bxScene);
  void InjectModules(BXEngineModule<platform::Engine>* engine, BXEngineModule<platform::AssetStore>* store);

  platform::Engine* engine_ = nullptr;
  platform::AssetStore* assetStore_ = nullptr;

  BXSceneEventSource _onSceneLoad;
  BXSceneEventSource _onSceneUnload;
  BXSceneEventSource _onSceneLoaded;
  BXSceneEventSource _onSceneUnloaded;
  BXSceneEventSource _onSceneLoadFailed;

  std::unordered_map<BXScene, std::string> _availableScenes;
  std::unordered_map<BXScenesGroup, std::vector<BXScene>> _scenesMap;
  // One element per load or unload in progress.
  std::vector<BXScene> _loadingScenes;
  std::unordered_map<BXScene, platform::ObjRef<platform::Scene>> _loadedScenes;
  // By the scene's instance id, which is never reused.
  std::unordered_map<std::int32_t, BXScene> _sceneToBXScene;

  static const platform::Registered registration_;
};

}  // namespace brevix
