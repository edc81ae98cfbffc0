#pragma once

#include <functional>
#include <vector>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/keys/BXScene.h"
#include "framework/core/keys/BXScenesGroup.h"
#include "framework/scenes/BXSceneEvent.h"
#include "platform/core/Scene.h"

namespace brevix {

// The registry and loader of the scenes of the scenes database. Loads are
// additive and asynchronous: the operations return at once and go on over the
// following main-loop turns. Keys compare by id, so a key from the generated
// table ("Levels/Level 1") and the registry's own ("Level 1") name the same
// scene; the events and the records carry the caller's key.
class IBXScenesService : public virtual IBXService {
 public:
  using LoadCallback = std::function<void(platform::Scene& scene)>;
  using UnloadCallback = std::function<void()>;

  // A load is starting (raised before the engine's load starts).
  virtual BXSceneEvent& OnSceneLoad() = 0;
  // An unload is starting (raised before the engine's unload starts).
  virtual BXSceneEvent& OnSceneUnload() = 0;
  // A load has finished, just after its callback.
  virtual BXSceneEvent& OnSceneLoaded() = 0;
  // An unload has finished, just after its callback.
  virtual BXSceneEvent& OnSceneUnloaded() = 0;
  // A load that had raised OnSceneLoad failed in the engine (bad scene data):
  // nothing of the scene stays, and whoever prepared for it can undo that.
  virtual BXSceneEvent& OnSceneLoadFailed() = 0;

  // A load or unload of the key is running.
  [[nodiscard]] virtual bool IsLoading(const BXScene& bxScene) const = 0;
  // Any load or unload is running.
  [[nodiscard]] virtual bool IsLoading() const = 0;
  // The key was loaded through the service and not unloaded since.
  [[nodiscard]] virtual bool IsLoaded(const BXScene& bxScene) const = 0;
  // The group's keys in database order; empty for a group the registry lacks.
  [[nodiscard]] virtual const std::vector<BXScene>& GetBXScenes(const BXScenesGroup& scenesGroup) const = 0;
  // True with the key of the engine's active scene when that scene was loaded
  // through the service; otherwise false with a new key named "None".
  virtual bool GetActiveScene(BXScene& bxScene) const = 0;
  // The key's loaded scene, or null.
  [[nodiscard]] virtual platform::Scene* GetScene(const BXScene& scene) const = 0;

  // Raises OnSceneLoad, loads the key's file additively, makes the scene the
  // active one when asked, calls `loadCallback` and raises OnSceneLoaded. A key
  // missing from the registry does nothing at all. A key that is already
  // loaded or loading, or whose path the engine refuses, is reported and does
  // nothing.
  virtual void LoadScene(const BXScene& bxScene, bool setActive, LoadCallback loadCallback) = 0;
  // Raises OnSceneUnload, unloads the scene, calls `unloadCallback` and raises
  // OnSceneUnloaded. A key that is not loaded (also one still loading) does
  // nothing at all; one whose unload already runs is reported.
  virtual void UnloadScene(const BXScene& bxScene, UnloadCallback unloadCallback) = 0;
  // Unloads the loaded key, then in the same main-loop turn loads it again,
  // active when it was the active scene: OnSceneUnload, the unload callback,
  // OnSceneUnloaded, OnSceneLoad, the load callback, OnSceneLoaded.
  virtual void ReloadScene(const BXScene& bxScene, UnloadCallback unloadCallback, LoadCallback loadCallback) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
