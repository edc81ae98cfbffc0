#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/pools/BXPoolServiceBase.h"
#include "framework/scenes/IBXScenesService.h"

namespace brevix {

// The pool service the game binds: global pools for plain pool data, built
// and prewarmed at start-up one entry after another, and per-scene pools for
// split data, built while their scene loads and ended when it unloads.
//
// - The roots (the pool root "~BX-POOL-PARENT~" and under it one
//   "~<scene>~" per scene) live in the engine's persistent scene.
// - A scene's unload ends its pools: idle objects and the objects of those
//   pools still out in the world are destroyed, each pool gives its template
//   hold back, and each key falls back to the pool it had before the scene's
//   (none: the key has no pool until a later build).
// - A scene pool build still waiting (for the global pools or a template)
//   when its scene unloads, or fails to load, stops and builds nothing more.
class BXSplitPoolService final : public BXPoolServiceBase {
 public:
  BXSplitPoolService();

  // Injected start-up; resumes on the main loop and ends with IsPreInitialized.
  platform::Task<> Init();

  [[nodiscard]] bool IsPreInitialized() const { return _isPreInitialized; }
  void SetIsPreInitialized(bool isPreInitialized) { _isPreInitialized = isPreInitialized; }

  // Raised by the scene service when a load starts: builds the scene's pools.
  platform::Task<> StartSceneLoad(BXScene bxScene);
  // Raised by the scene service when an unload starts: ends the scene's pools and root.
  void StartSceneUnload(const BXScene& bxScene);

  // The scene's root of idle objects, or null.
  [[nodiscard]] platform::GameObject* SceneParent(const BXScene& bxScene) const;
  [[nodiscard]] std::size_t ScenePoolCount(const BXScene& bxScene) const;

 protected:
  platform::GameObject& ReleaseParent(const Pool& pool) override;
  // Such an object lives in the persistent scene: it is noted with the level
  // it was spawned in (the active one, else the last loaded), so the level's
  // unload or reload hands it back instead of leaving it behind.
  void SpawnedWithoutParent(platform::GameObject& gameObject) override;

 private:
  platform::GameObject& SceneRoot(const BXScene& bxScene);
  [[nodiscard]] bool IsBuildCurrent(const BXScene& bxScene, std::uint64_t build) const;
  void EndSceneBuild();
  // Hands back the objects spawned without a parent in the level that still
  // have none and are still out of their pools.
  void ReturnLooseSpawns(const BXScene& bxScene);

  IBXScenesService* _scenesService = nullptr;
  bool _isPreInitialized = false;
  std::unordered_map<BXScene, std::vector<Pool*>> _sceneToPool;
  std::unordered_map<BXScene, platform::ObjRef<platform::GameObject>> _sceneParent;
  // Raised at each unload of the scene: a build that started before it is stale.
  std::unordered_map<BXScene, std::uint64_t> _sceneUnloads;
  int _runningSceneBuilds = 0;
  // The levels loaded through the scenes service, oldest first.
  std::vector<BXScene> loadedLevels_;
  struct LooseSpawn {
    BXScene level;
    platform::ObjRef<platform::GameObject> object;
  };
  // By instance id, the level of the object's last spawn without a parent.
  std::unordered_map<std::int32_t, LooseSpawn> looseSpawns_;
  std::vector<platform::Subscription> _sceneSubscriptions;

  static const platform::Registered registration_;
};

}  // namespace brevix
