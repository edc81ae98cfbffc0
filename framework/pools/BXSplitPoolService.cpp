/*
 * Builds the global pools at start-up and a scene's own pools on its load event, and ends the
 * latter on unload or failed load. The two sides meet in a per-scene unload counter: a build
 * remembers its value and gives up when a later wait ends with the counter moved. Init subscribes
 * before it awaits the global pools, so a scene build may start early and then waits for
 * _isPreInitialized. Objects spawned without a parent are tracked by level and handed back before
 * that level's pools end.
 */
#include "framework/pools/BXSplitPoolService.h"

#include <string>
#include <utility>

#include "framework/core/context/BXDebug.h"
#include "platform/core/Engine.h"

namespace brevix {

const platform::Registered BXSplitPoolService::registration_ =
    platform::Reflect<BXSplitPoolService>("BXSplitPoolService")
        .Base<BXPoolServiceBase>()
        .Inject("_scenesService", &BXSplitPoolService::_scenesService)
        .Inject<IBXWorldsService>("_worldsService", &BXSplitPoolService::_worldsService)
        .InjectMethod("Init", &BXSplitPoolService::Init)
        .Register();

BXSplitPoolService::BXSplitPoolService() : BXPoolServiceBase(Policy{}) {}

platform::Task<> BXSplitPoolService::Init() {
  platform::BindOwner owner(*this);
  co_await owner;
  TakeWorld(_worldsService);
  GatherRemoveComponentTypes();
  PoolRoot();
  if (_scenesService != nullptr) {
    _sceneSubscriptions.push_back(_scenesService->OnSceneLoad().Subscribe([this](const BXScene& scene) {
      // Erasing first keeps each level in the list once and moves a reloaded one to the back,
      // where SpawnedWithoutParent looks for the last loaded level.
      std::erase(loadedLevels_, scene);
      loadedLevels_.push_back(scene);
      StartSceneLoad(scene).Forget();
    }));
    _sceneSubscriptions.push_back(
        _scenesService->OnSceneUnload().Subscribe([this](const BXScene& scene) { StartSceneUnload(scene); }));
    // A load that failed after it started leaves nothing to pool for.
    _sceneSubscriptions.push_back(
        _scenesService->OnSceneLoadFailed().Subscribe([this](const BXScene& scene) { StartSceneUnload(scene); }));
  } else {
    BXDebug::LogError("The split pool service has no scenes service; no scene pool is built");
  }
  auto global = BuildGlobalPools(false, true);
  co_await global;
  _isPreInitialized = true;
}

// The scene is taken by value because the coroutine outlives the event call that passed the
// reference.
platform::Task<> BXSplitPoolService::StartSceneLoad(BXScene bxScene) {
  platform::BindOwner owner(*this);
  co_await owner;
  // A scene not unloaded yet starts at 0. If a build captures 0 and an unload raises the counter
  // to 1, a reload's build captures 1, and only that second build still passes IsBuildCurrent.
  const std::uint64_t build = _sceneUnloads[bxScene];
  // Each return below is paired with EndSceneBuild. With two scenes building, the count goes from
  // 2 to 1 to 0, and only at 0 is _isInitialized set again.
  ++_runningSceneBuilds;
  _isInitialized = false;
  const auto stillWanted = [this, bxScene, build] { return IsBuildCurrent(bxScene, build); };

  while (!_isPreInitialized) {
    co_await platform::NextFrame{};
    if (!stillWanted()) {
      EndSceneBuild();
      co_return;
    }
  }
  SceneRoot(bxScene);

  const std::vector<BXPrefabsGroupContainer> none;
  const std::vector<BXPrefabsGroupContainer>& groups =
      _bxPoolsDatabase != nullptr ? _bxPoolsDatabase->PrefabsGroupContainers() : none;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t e = 0; e < groups[g].PrefabContainers().size(); ++e) {
      const BXPrefabContainer& entry = groups[g].PrefabContainers()[e];
      // Plain pool data fails this cast and is skipped here, because it belongs to the global
      // pools.
      const auto* data = dynamic_cast<const BXSplitPrefabData*>(entry.PrefabData(Assets()));
      if (data == nullptr || !data->PrefabAssetReference().IsValidKey()) continue;
      const BXPoolSceneData* element = data->FindPoolSceneData(bxScene);
      if (element == nullptr) continue;

      PoolSizes sizes = SizesOf(*data);
      // Custom settings replace the three numbers only; collectionChecks still comes from the
      // entry's shared data.
      if (element->CustomSettings()) {
        sizes.maxPoolSize = element->MaxPoolSize();
        sizes.defaultCapacity = element->DefaultCapacity();
        sizes.spawnOnInitCount = element->SpawnOnInitCount();
      }
      const BXPrefab key = KeyOf(groups[g], entry);
      const platform::TemplateRef ref = data->PrefabAssetReference();
      auto acquire = AcquireTemplate(ref, stillWanted);
      platform::GameObject* templateRoot = co_await acquire;
      // Tested before the null check because a null template has two meanings: a stale build must
      // end altogether, while a failed load only skips this entry.
      if (!stillWanted()) {
        EndSceneBuild();
        co_return;
      }
      if (templateRoot == nullptr) continue;
      Pool* pool = BuildPool(key, *templateRoot, ref, sizes, bxScene);
      if (pool == nullptr) continue;
      _sceneToPool[bxScene].push_back(pool);
      // Prewarm works by key, so it must follow BuildPool, which has just made this pool the key's
      // current one.
      Prewarm(key, sizes.spawnOnInitCount);
    }
  }
  EndSceneBuild();
}

void BXSplitPoolService::StartSceneUnload(const BXScene& bxScene) {
  // Raised first, so that a waiting build of this scene is already stale while its pools are taken
  // down.
  ++_sceneUnloads[bxScene];
  std::erase(loadedLevels_, bxScene);
  // Must come before the pools are retired and the root is destroyed: Despawn may put an object
  // under that root, and SceneRoot would make a new one if it were gone.
  ReturnLooseSpawns(bxScene);
  if (const auto pools = _sceneToPool.find(bxScene); pools != _sceneToPool.end()) {
    const std::vector<Pool*> ending = std::move(pools->second);
    // The entry leaves the map before retirement starts, so _sceneToPool holds no pointers to
    // pools that have ended.
    _sceneToPool.erase(pools);
    for (Pool* pool : ending) RetirePool(*pool);
  }
  if (const auto root = _sceneParent.find(bxScene); root != _sceneParent.end()) {
    if (platform::GameObject* object = root->second.Get()) object->GetEngine().Destroy(*object);
    _sceneParent.erase(root);
  }
}

void BXSplitPoolService::SpawnedWithoutParent(platform::GameObject& gameObject) {
  BXScene level;
  const bool activeLevel = _scenesService != nullptr && _scenesService->GetActiveScene(level);
  if (!activeLevel) {
    if (loadedLevels_.empty()) {
      // With no level to tie the object to, a note from an earlier spawn is dropped; otherwise
      // that level's unload would take the object back from its present use.
      looseSpawns_.erase(gameObject.InstanceId());
      return;
    }
    level = loadedLevels_.back();
  }
  // A new spawn overwrites the old note: an object spawned in level A, released, then spawned in B
  // is handed back by B's unload, not A's.
  looseSpawns_.insert_or_assign(gameObject.InstanceId(), LooseSpawn{level, platform::ObjRef(gameObject)});
}

void BXSplitPoolService::ReturnLooseSpawns(const BXScene& bxScene) {
  std::vector<platform::ObjRef<platform::GameObject>> returning;
  // Collects first and despawns afterwards, so code run by Despawn can change looseSpawns_ without
  // disturbing this pass. Notes of destroyed objects are dropped whatever their level.
  std::erase_if(looseSpawns_, [&](const auto& entry) {
    const LooseSpawn& spawn = entry.second;
    if (!spawn.object) return true;
    if (!(spawn.level == bxScene)) return false;
    returning.push_back(spawn.object);
    return true;
  });
  for (const auto& object : returning) {
    platform::GameObject* gameObject = object.Get();
    // Parented since, or already back: no longer the level's loose object.
    if (gameObject == nullptr || gameObject->Parent() != nullptr) continue;
    Despawn(gameObject);
  }
}

bool BXSplitPoolService::IsBuildCurrent(const BXScene& bxScene, std::uint64_t build) const {
  const auto found = _sceneUnloads.find(bxScene);
  // A scene without a counter reads as 0, the same value StartSceneLoad stores for a new scene.
  return (found != _sceneUnloads.end() ? found->second : 0) == build;
}

void BXSplitPoolService::EndSceneBuild() {
  --_runningSceneBuilds;
  if (_runningSceneBuilds == 0) _isInitialized = true;
}

// Returns the scene's root, making it on demand. A root that is gone or being destroyed is
// replaced, and the map then points to the new one.
platform::GameObject& BXSplitPoolService::SceneRoot(const BXScene& bxScene) {
  if (const auto found = _sceneParent.find(bxScene); found != _sceneParent.end()) {
    platform::GameObject* root = found->second.Get();
    if (root != nullptr && !root->IsDestroying()) return *root;
  }
  platform::GameObject& poolRoot = PoolRoot();
  platform::GameObject& root = poolRoot.GetEngine().CreateGameObject("~" + bxScene.Name() + "~", poolRoot);
  root.GetTransform().SetLocalPosition(platform::Vec3(0.0f));
  _sceneParent.insert_or_assign(bxScene, platform::ObjRef<platform::GameObject>(root));
  return root;
}

platform::GameObject& BXSplitPoolService::ReleaseParent(const Pool& pool) {
  // A pool without a scene is a global one and uses the shared root.
  return pool.scene ? SceneRoot(*pool.scene) : PoolRoot();
}

platform::GameObject* BXSplitPoolService::SceneParent(const BXScene& bxScene) const {
  const auto found = _sceneParent.find(bxScene);
  return found != _sceneParent.end() ? found->second.Get() : nullptr;
}

std::size_t BXSplitPoolService::ScenePoolCount(const BXScene& bxScene) const {
  const auto found = _sceneToPool.find(bxScene);
  return found != _sceneToPool.end() ? found->second.size() : 0;
}

}  // namespace brevix
