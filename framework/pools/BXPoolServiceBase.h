#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/injection/IBXContainer.h"
#include "framework/core/keys/BXScene.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/pools/BXObjectPool.h"
#include "framework/pools/BXPooledObject.h"
#include "framework/pools/BXPoolsDatabase.h"
#include "framework/pools/IBXPoolReset.h"
#include "framework/pools/IBXPoolsService.h"
#include "platform/assets/AssetRef.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/World.h"

namespace platform {
class AssetStore;
class Engine;
}  // namespace platform

namespace brevix {

// What the three pool services share: the callbacks, Spawn, Despawn and
// DespawnAll, the pools with their four steps, prewarming, and the start-up
// walk over the pools database. The services differ in the steps' details
// (Policy) and in how far they go beyond global pools.
//
// Ownership: the service owns its pools, their roots and every object it
// made; each pool holds its template once in the asset store and lets go of
// it when the pool ends. The roots live in the engine's persistent scene, so
// no scene unload takes idle objects away; the alive test of the pools still
// drops an idle object that something else destroyed, so Spawn never hands
// out a destroyed object. Objects the service made are forgotten when they
// are destroyed, whoever destroys them.
class BXPoolServiceBase : public platform::Object, public IBXPoolsService {
 public:
  static constexpr const char* kPoolParentName = "~BX-POOL-PARENT~";

  ~BXPoolServiceBase() override;

  [[nodiscard]] BXPoolSpawnCallback OnPoolSpawn() const override { return _onPoolSpawn; }
  void SetOnPoolSpawn(BXPoolSpawnCallback callback) override { _onPoolSpawn = std::move(callback); }
  [[nodiscard]] BXPoolDespawnCallback OnPoolDespawn() const override { return _onPoolDespawn; }
  void SetOnPoolDespawn(BXPoolDespawnCallback callback) override { _onPoolDespawn = std::move(callback); }
  [[nodiscard]] bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool isInitialized) { _isInitialized = isInitialized; }

  using IBXPoolsService::Spawn;
  bool Spawn(const BXPrefab& key, const BXPrefabSpawnSettings& settings, platform::GameObject*& gameObject) override;
  bool Despawn(platform::GameObject* gameObject) override;
  void DespawnAll() override;

  // ---- inspection ----
  [[nodiscard]] bool HasPool(const BXPrefab& key) const { return _bxPrefabToPool.contains(key); }
  // Idle objects of the key's current pool (0 without one).
  [[nodiscard]] int IdleCount(const BXPrefab& key) const;
  // The key's current pool's maximum of idle objects (0 without one).
  [[nodiscard]] int MaxIdleCount(const BXPrefab& key) const;
  // Objects made by the service and not destroyed since, live or idle.
  [[nodiscard]] std::size_t InstanceCount() const { return _instanceToBXPrefab.size(); }
  // Objects with reset hooks among them.
  [[nodiscard]] std::size_t ResetHookOwnerCount() const { return _instanceToReset.size(); }
  [[nodiscard]] bool IsPooledObject(const platform::GameObject& gameObject) const;
  // The root of the idle objects of global pools; null before start-up made it.
  [[nodiscard]] platform::GameObject* PoolParent() const { return _poolParent.Get(); }

 protected:
  // How a service's steps behave.
  struct Policy {
    // Create under the pool root keeping the template's world pose, and find
    // the reset hooks; otherwise a top-level copy in the active scene.
    bool createUnderPoolRoot = true;
    // Release: back under the pool's root, pool-removable components deleted,
    // reset hooks run; otherwise only deactivated.
    bool cleanOnRelease = true;
    // Spawn writes the given pose into the entity's TransformRef.
    bool spawnWritesTransformRef = true;
    // Spawn without a live parent makes the object top-level; otherwise it keeps its parent.
    bool spawnDetachesWithoutParent = true;
  };

  struct PoolSizes {
    bool collectionChecks = true;
    int maxPoolSize = 10;
    int defaultCapacity = 10;
    int spawnOnInitCount = 0;
  };

  // One pool of one key: its engine pool, the template it holds and, for a
  // scene pool, its scene. `replaced` is the key's pool before this one.
  struct Pool {
    BXPrefab key;
    std::optional<BXScene> scene;
    platform::TemplateRef templateRef;
    platform::ObjRef<platform::GameObject> templateRoot;
    Pool* replaced = nullptr;
    std::unique_ptr<BXObjectPool<platform::ObjRef<platform::GameObject>>> objects;
  };

  explicit BXPoolServiceBase(Policy policy);

  // Start-up pieces, in the order the services run them.
  void TakeWorld(IBXWorldsService* worldsService);
  void GatherRemoveComponentTypes();
  platform::GameObject& PoolRoot();
  // Walks the database in order, one template load at a time, building a
  // global pool for each entry with data and a valid template key (split
  // data only with `includeSplitData`, then with the data's own sizes).
  platform::Task<> BuildGlobalPools(bool includeSplitData, bool prewarm);

  // Loads the template (one hold in the asset store) and waits for it; null
  // when it fails, or when `stillWanted` says no once it is there (the hold
  // is given back then).
  platform::Task<platform::GameObject*> AcquireTemplate(platform::TemplateRef ref, std::function<bool()> stillWanted);
  // Builds the key's new current pool on a template held once for it. On
  // failure (max size below 1, the template gone) reports, gives the hold
  // back and returns null.
  Pool* BuildPool(const BXPrefab& key, platform::GameObject& templateRoot, const platform::TemplateRef& templateRef,
                  const PoolSizes& sizes, std::optional<BXScene> scene);
  // Spawns `count` objects with default settings, then despawns them in the same order.
  void Prewarm(const BXPrefab& key, int count);
  // Ends a pool: its objects (idle and live) are destroyed, its template hold
  // given back, and the key falls back to the pool this one replaced.
  void RetirePool(Pool& pool);

  // Where a released object of the pool goes.
  virtual platform::GameObject& ReleaseParent(const Pool& pool);
  // An object handed out without a parent, now a root of the pools' scene.
  virtual void SpawnedWithoutParent(platform::GameObject& /*gameObject*/) {}

  [[nodiscard]] static PoolSizes SizesOf(const BXPoolObjectData& data);
  [[nodiscard]] static BXPrefab KeyOf(const BXPrefabsGroupContainer& group, const BXPrefabContainer& entry);

  IBXContainer* _container = nullptr;
  BXPoolsDatabase* _bxPoolsDatabase = nullptr;
  IBXWorldsService* _worldsService = nullptr;
  bool _isInitialized = false;

 protected:
  // The engine and asset store bound in the container; null until injected.
  [[nodiscard]] platform::AssetStore* Assets() const { return ModuleOf(assetStore_); }
  [[nodiscard]] platform::Engine& GetEngine() const;

 private:
  struct Instance {
    platform::ObjRef<platform::GameObject> object;
    BXPrefab prefab;
    // The pool that holds it, or made it while it is out.
    Pool* pool = nullptr;
  };

  platform::ObjRef<platform::GameObject> CreateInstance(Pool& pool);
  void ReleaseInstance(Pool& pool, platform::GameObject& gameObject);
  void DestroyInstance(platform::GameObject& gameObject);
  void ForgetInstance(std::int32_t instanceId);
  void RemovePoolComponents(const platform::GameObject& gameObject);
  void RunResetHooks(const platform::GameObject& gameObject);
  void WriteTransformRef(const platform::GameObject& gameObject, const BXPrefabSpawnSettings& settings);
  [[nodiscard]] Pool* CurrentPool(const BXPrefab& key) const;

  Policy _policy;
  BXPoolSpawnCallback _onPoolSpawn;
  BXPoolDespawnCallback _onPoolDespawn;

  std::vector<std::unique_ptr<Pool>> _pools;
  std::unordered_map<BXPrefab, Pool*> _bxPrefabToPool;
  // By instance id, which is never reused.
  std::unordered_map<std::int32_t, Instance> _instanceToBXPrefab;
  std::unordered_map<std::int32_t, std::vector<platform::ObjRef<IBXPoolReset>>> _instanceToReset;
  platform::ObjRef<platform::GameObject> _poolParent;
  platform::ecs::World* _ecsWorld = nullptr;
  std::vector<platform::ecs::ComponentTypeId> _removeComponentHashSet;
  // Template loads still running, each with the hold it will leave.
  std::vector<platform::TemplateRef> _loadingTemplates;
  std::shared_ptr<const BXPooledObject::Forget> _forgetInstance;
  BXEngineModule<platform::Engine>* engine_ = nullptr;
  BXEngineModule<platform::AssetStore>* assetStore_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
