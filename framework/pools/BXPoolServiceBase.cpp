/*
 * Builds object pools from the pools database and runs spawning and despawning on them. A template
 * is loaded by `AcquireTemplate`, then `BuildPool` makes a record whose create, release and
 * destroy steps call back into the service. `_pools` owns the records, `_bxPrefabToPool` names the
 * current one for a key, and `_instanceToBXPrefab` ties each made object to its key and pool.
 * Every record holds one load of its template, given back when the pool is retired or the service
 * ends.
 */
#include "framework/pools/BXPoolServiceBase.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/core/context/BXDebug.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolRemove.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"

namespace brevix {

using ObjectRef = platform::ObjRef<platform::GameObject>;

const platform::Registered IBXPoolsService::registration_ =
    platform::Reflect<IBXPoolsService>("IBXPoolsService").Base<IBXService>().Register();
const platform::Registered BXPoolServiceBase::registration_ =
    platform::Reflect<BXPoolServiceBase>("BXPoolServiceBase")
        .Base<IBXPoolsService>()
        .Inject("_container", &BXPoolServiceBase::_container)
        .Inject("_bxPoolsDatabase", &BXPoolServiceBase::_bxPoolsDatabase)
        .Inject("engine", &BXPoolServiceBase::engine_)
        .Inject("assetStore", &BXPoolServiceBase::assetStore_)
        .Register();

BXPoolServiceBase::BXPoolServiceBase(Policy policy)
    : _policy(policy), _forgetInstance(std::make_shared<const BXPooledObject::Forget>([this](std::int32_t instanceId) {
        ForgetInstance(instanceId);
      })) {}

BXPoolServiceBase::~BXPoolServiceBase() {
  // The callback captures `this` and erases from `_instanceToBXPrefab`, so the service lets go of
  // it before the loop below walks that map and destroys its objects.
  _forgetInstance.reset();
  for (auto& [id, instance] : _instanceToBXPrefab) {
    if (platform::GameObject* object = instance.object.Get()) object->GetEngine().Destroy(*object);
  }
  if (platform::GameObject* root = _poolParent.Get()) root->GetEngine().Destroy(*root);
  // Finished pools and loads still under way each account for one load of a template, so both
  // lists are released.
  if (platform::AssetStore* store = Assets()) {
    for (const auto& pool : _pools) store->Release(pool->templateRef);
    for (const platform::TemplateRef& loading : _loadingTemplates) store->Release(loading);
  }
}

// ---- start-up ----

void BXPoolServiceBase::TakeWorld(IBXWorldsService* worldsService) {
  if (worldsService == nullptr) {
    BXDebug::LogError("The pool service has no worlds service; pooled objects keep their entities as they are");
    _ecsWorld = nullptr;
    return;
  }
  _ecsWorld = &worldsService->Default();
}

// Throws `std::logic_error` instead of returning null, so callers can use the result unchecked.
platform::Engine& BXPoolServiceBase::GetEngine() const {
  if (engine_ == nullptr) throw std::logic_error("The pool service was given no engine to make its objects in");
  return engine_->Get();
}

void BXPoolServiceBase::GatherRemoveComponentTypes() { _removeComponentHashSet = BXPoolRemoveTypes::All(); }

platform::GameObject& BXPoolServiceBase::PoolRoot() {
  // The root is made on first need and made again if it was destroyed or is being destroyed, so
  // callers should ask for it each time and not keep the reference.
  if (platform::GameObject* root = _poolParent.Get(); root != nullptr && !root->IsDestroying()) return *root;
  platform::Engine& engine = GetEngine();
  platform::GameObject& root = engine.CreateGameObject(kPoolParentName, &engine.PersistentScene());
  _poolParent = ObjectRef(root);
  return root;
}

platform::Task<> BXPoolServiceBase::BuildGlobalPools(bool includeSplitData, bool prewarm) {
  platform::BindOwner owner(*this);
  co_await owner;
  if (_bxPoolsDatabase == nullptr) {
    BXDebug::LogError("The pool service has no pools database; no pool is built");
    co_return;
  }
  const std::vector<BXPrefabsGroupContainer>& groups = _bxPoolsDatabase->PrefabsGroupContainers();
  // Indices are used, and the sizes read anew on every round, because each awaited load lets other
  // code run before the loop goes on.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t e = 0; e < groups[g].PrefabContainers().size(); ++e) {
      const BXPrefabContainer& entry = groups[g].PrefabContainers()[e];
      const BXPrefabData* data = entry.PrefabData(Assets());
      if (data == nullptr || !data->PrefabAssetReference().IsValidKey()) continue;
      if (!includeSplitData && dynamic_cast<const BXSplitPrefabData*>(data) != nullptr) continue;
      // Key, sizes and reference are copied before the await, so nothing after it reads `entry` or
      // `data`.
      const BXPrefab key = KeyOf(groups[g], entry);
      const PoolSizes sizes = SizesOf(*data);
      const platform::TemplateRef ref = data->PrefabAssetReference();
      auto acquire = AcquireTemplate(ref, nullptr);
      platform::GameObject* templateRoot = co_await acquire;
      // The failure has already been logged by `AcquireTemplate`; one bad template costs its own
      // pool and the rest are still built.
      if (templateRoot == nullptr) continue;
      const Pool* pool = BuildPool(key, *templateRoot, ref, sizes, std::nullopt);
      if (pool != nullptr && prewarm) Prewarm(key, sizes.spawnOnInitCount);
    }
  }
}

platform::Task<platform::GameObject*> BXPoolServiceBase::AcquireTemplate(platform::TemplateRef ref,
                                                                         std::function<bool()> stillWanted) {
  platform::BindOwner owner(*this);
  co_await owner;
  platform::AssetStore* store = Assets();
  if (store == nullptr) {
    BXDebug::LogError("Template \"{0}\" was not loaded: no asset store is bound", ref.Key());
    co_return nullptr;
  }
  // A non-null result leaves the caller with one load to release, which `BuildPool` takes over.
  const std::shared_ptr<platform::TemplateLoad> load = store->LoadTemplate(ref);
  // Listed while it loads so that the destructor can release it if the service ends in the
  // meantime.
  _loadingTemplates.push_back(ref);
  while (!load->IsDone()) co_await platform::NextFrame{};
  // Just one matching element is removed, since the same template may be loading for several
  // callers and each has its own element.
  if (auto loading = std::find(_loadingTemplates.begin(), _loadingTemplates.end(), ref);
      loading != _loadingTemplates.end()) {
    _loadingTemplates.erase(loading);
  }

  platform::GameObject* templateRoot = load->Succeeded() ? load->Result() : nullptr;
  if (templateRoot == nullptr) {
    BXDebug::LogError("Template \"{0}\" could not be loaded, so its pool was not built: {1}", ref.Key(),
                      load->Error() ? std::string(load->Error()->what()) : std::string("the template is gone"));
    co_return nullptr;
  }
  // Asked only now because the need may have passed during the frames spent waiting; the load is
  // then given back here, as the caller gets null.
  if (stillWanted && !stillWanted()) {
    store->Release(ref);
    co_return nullptr;
  }
  co_return templateRoot;
}

// ---- pools ----

BXPoolServiceBase::Pool* BXPoolServiceBase::BuildPool(const BXPrefab& key, platform::GameObject& templateRoot,
                                                      const platform::TemplateRef& templateRef, const PoolSizes& sizes,
                                                      std::optional<BXScene> scene) {
  auto pool = std::make_unique<Pool>();
  // The record lives on the heap, so this reference and the ones captured by the steps stay valid
  // when the owning pointer moves into `_pools`.
  Pool& record = *pool;
  record.key = key;
  record.scene = std::move(scene);
  record.templateRef = templateRef;
  record.templateRoot = ObjectRef(templateRoot);
  BXObjectPool<ObjectRef>::Steps steps{
      .create = [this, &record] { return CreateInstance(record); },
      .get =
          [](ObjectRef& object) {
            if (platform::GameObject* live = object.Get()) live->SetActive(true);
          },
      .release =
          [this, &record](ObjectRef& object) {
            if (platform::GameObject* live = object.Get()) ReleaseInstance(record, *live);
          },
      .destroy =
          [this](ObjectRef& object) {
            if (platform::GameObject* live = object.Get()) DestroyInstance(*live);
          },
      .alive =
          [](const ObjectRef& object) {
            // An object already being destroyed counts as dead, so the pool drops it and does not
            // hand it out.
            const platform::GameObject* live = object.Get();
            return live != nullptr && !live->IsDestroying();
          },
  };
  try {
    // The constructor throws for a max size of 0 or less. No record is kept in that case, so the
    // template's load has to be released in the handler.
    record.objects = std::make_unique<BXObjectPool<ObjectRef>>(std::move(steps), sizes.collectionChecks,
                                                               sizes.defaultCapacity, sizes.maxPoolSize);
  } catch (const std::invalid_argument& error) {
    BXDebug::LogError("Pool {0} was not built (max pool size {1}): {2}", key.Name(), sizes.maxPoolSize,
                      std::string(error.what()));
    if (platform::AssetStore* store = Assets()) store->Release(templateRef);
    return nullptr;
  }
  // A second pool for a key goes in front of the first and remembers it. After building A and then
  // B, the key leads to B and `B.replaced` is A, so retiring B brings A back.
  if (auto current = _bxPrefabToPool.find(key); current != _bxPrefabToPool.end()) {
    record.replaced = current->second;
    current->second = &record;
  } else {
    _bxPrefabToPool.emplace(key, &record);
  }
  _pools.push_back(std::move(pool));
  return &record;
}

void BXPoolServiceBase::Prewarm(const BXPrefab& key, int count) {
  // A faulty object or listener is reported and does not stop the start-up.
  try {
    // All objects are spawned before any is despawned; otherwise each spawn would take back the
    // one just released and only one would be made. With a count of 12 and a max size of 10,
    // twelve are made, ten stay idle and two are destroyed.
    std::vector<ObjectRef> made;
    // A negative count is raised to 0 first, since converted to `std::size_t` it would ask for an
    // enormous reserve.
    made.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      platform::GameObject* object = nullptr;
      if (Spawn(key, {}, object)) made.emplace_back(object);
    }
    for (const ObjectRef& object : made) Despawn(object.Get());
  } catch (...) {
    if (engine_ != nullptr) {
      engine_->Get().ReportError(std::current_exception(), this);
    } else {
      BXDebug::LogException(std::current_exception(), this);
    }
  }
}

void BXPoolServiceBase::RetirePool(Pool& pool) {
  // Clearing runs the destroy step on the idle objects, which also forgets them, so the search
  // below is left with the objects still out in use.
  pool.objects->Clear();
  // Gathered into a list first because `DestroyInstance` erases from the map being searched.
  std::vector<ObjectRef> live;
  for (const auto& [id, instance] : _instanceToBXPrefab) {
    if (instance.pool == &pool) live.push_back(instance.object);
  }
  for (const ObjectRef& object : live) {
    if (platform::GameObject* gameObject = object.Get()) DestroyInstance(*gameObject);
  }
  // Sweeps up entries whose object no longer resolves and so was passed over above; they would
  // otherwise keep a pointer to the freed pool.
  std::erase_if(_instanceToBXPrefab, [&](const auto& entry) {
    if (entry.second.pool != &pool) return false;
    _instanceToReset.erase(entry.first);
    return true;
  });
  if (platform::AssetStore* store = Assets()) store->Release(pool.templateRef);

  // The key is changed only if this pool is the current one; retiring an older pool leaves the
  // newer one in charge.
  if (auto current = _bxPrefabToPool.find(pool.key); current != _bxPrefabToPool.end() && current->second == &pool) {
    if (pool.replaced != nullptr) {
      current->second = pool.replaced;
    } else {
      _bxPrefabToPool.erase(current);
    }
  }
  // Closes the gap in the chain: if C replaced B and B replaced A, retiring B makes `C.replaced`
  // point to A.
  for (const auto& other : _pools) {
    if (other->replaced == &pool) other->replaced = pool.replaced;
  }
  // This frees the record, so it has to come last and `pool` must not be touched after it.
  std::erase_if(_pools, [&](const std::unique_ptr<Pool>& owned) { return owned.get() == &pool; });
}

platform::GameObject& BXPoolServiceBase::ReleaseParent(const Pool& /*pool*/) { return PoolRoot(); }

BXPoolServiceBase::PoolSizes BXPoolServiceBase::SizesOf(const BXPoolObjectData& data) {
  return {data.CollectionChecks(), data.MaxPoolSize(), data.DefaultCapacity(), data.SpawnOnInitCount()};
}

// An entry "Orc" in a group "Enemies" gets the name "Enemies/Orc", together with the entry's own
// id.
BXPrefab BXPoolServiceBase::KeyOf(const BXPrefabsGroupContainer& group, const BXPrefabContainer& entry) {
  return BXPrefab(entry.Id(), group.Name() + "/" + entry.Name());
}

BXPoolServiceBase::Pool* BXPoolServiceBase::CurrentPool(const BXPrefab& key) const {
  const auto found = _bxPrefabToPool.find(key);
  return found != _bxPrefabToPool.end() ? found->second : nullptr;
}

// ---- the four steps ----

ObjectRef BXPoolServiceBase::CreateInstance(Pool& pool) {
  const platform::GameObject* templateRoot = pool.templateRoot.Get();
  // With the template gone, the empty reference fails the pool's alive test and is handed back
  // without the get step, and `Spawn` then reports failure.
  if (templateRoot == nullptr) return {};
  platform::GameObject& object = _policy.createUnderPoolRoot ? platform::Instantiate(*templateRoot, &PoolRoot(), true)
                                                             : platform::Instantiate(*templateRoot);
  if (_container != nullptr) _container->Inject(object, false);
  const std::int32_t id = object.InstanceId();
  _instanceToBXPrefab.insert_or_assign(id, Instance{ObjectRef(object), pool.key, &pool});
  // The hooks are collected once, at creation, so a reset behaviour added to the object later is
  // not called on release.
  if (_policy.createUnderPoolRoot) {
    std::vector<platform::ObjRef<IBXPoolReset>> hooks;
    for (IBXPoolReset* hook : object.GetBehaviours<IBXPoolReset>()) hooks.emplace_back(hook);
    if (!hooks.empty()) _instanceToReset.insert_or_assign(id, std::move(hooks));
  }
  object.AddBehaviour<BXPooledObject>().Watch(_forgetInstance);
  return ObjectRef(object);
}

void BXPoolServiceBase::ReleaseInstance(Pool& pool, platform::GameObject& gameObject) {
  if (_policy.cleanOnRelease) {
    // Components are removed before the hooks run because a hook may put its component back, as
    // `BXPoolResetComponent` does; in the other order that component would be deleted again.
    gameObject.SetParent(&ReleaseParent(pool), true);
    RemovePoolComponents(gameObject);
    RunResetHooks(gameObject);
  }
  // The inactive state is also what makes a second `Despawn` of the same object return false.
  gameObject.SetActive(false);
}

void BXPoolServiceBase::DestroyInstance(platform::GameObject& gameObject) {
  // The id is read and both map entries dropped before the destroy call, so the service no longer
  // knows the object from here on.
  ForgetInstance(gameObject.InstanceId());
  gameObject.GetEngine().Destroy(gameObject);
}

void BXPoolServiceBase::ForgetInstance(std::int32_t instanceId) {
  // Erasing an absent id does nothing, so it does no harm when both `DestroyInstance` and the
  // object's own callback report the same id.
  _instanceToBXPrefab.erase(instanceId);
  _instanceToReset.erase(instanceId);
}

void BXPoolServiceBase::RemovePoolComponents(const platform::GameObject& gameObject) {
  platform::ecs::Entity entity = 0;
  if (!BXEntityMappingService::GetEntity(gameObject, _ecsWorld, entity)) return;
  for (const platform::ecs::ComponentTypeId type : _removeComponentHashSet) {
    // A component type with no pool in this world is skipped, as no entity can have it there.
    if (platform::ecs::PoolBase* components = _ecsWorld->FindPool(type)) components->Del(entity);
  }
}

void BXPoolServiceBase::RunResetHooks(const platform::GameObject& gameObject) {
  const auto found = _instanceToReset.find(gameObject.InstanceId());
  if (found == _instanceToReset.end()) return;
  // A copy is walked because a hook may destroy the object, which would erase the map entry along
  // with its list.
  const std::vector<platform::ObjRef<IBXPoolReset>> hooks = found->second;
  for (const platform::ObjRef<IBXPoolReset>& hook : hooks) {
    IBXPoolReset* live = hook.Get();
    if (live == nullptr) continue;
    // Each hook has its own guard, so one that throws is reported and the remaining hooks still
    // run.
    try {
      live->Reset();
    } catch (...) {
      gameObject.GetEngine().ReportError(std::current_exception(), dynamic_cast<const platform::Object*>(live));
    }
  }
}

void BXPoolServiceBase::WriteTransformRef(const platform::GameObject& gameObject,
                                          const BXPrefabSpawnSettings& settings) {
  platform::ecs::Entity entity = 0;
  if (!BXEntityMappingService::GetEntity(gameObject, _ecsWorld, entity)) return;
  platform::ecs::Pool<TransformRef>* transforms = _ecsWorld->FindPool<TransformRef>();
  TransformRef* transform = transforms != nullptr ? transforms->Find(entity) : nullptr;
  if (transform == nullptr) return;
  // Only the values given in the settings are written; an unset position or rotation leaves the
  // stored one as it was.
  if (settings.Position) transform->InitialPosition = *settings.Position;
  if (settings.Rotation) transform->InitialRotation = *settings.Rotation;
}

// ---- the service operations ----

bool BXPoolServiceBase::Spawn(const BXPrefab& key, const BXPrefabSpawnSettings& settings,
                              platform::GameObject*& gameObject) {
  gameObject = nullptr;
  Pool* pool = CurrentPool(key);
  // The first `Get` takes an object from the pool and activates it, the second resolves the
  // reference. The object is therefore already active when its pose and parent are set below.
  platform::GameObject* object = pool != nullptr ? pool->objects->Get().Get() : nullptr;
  if (object == nullptr) {
    // An unknown key and a failed creation end alike: listeners are told with null and false, and
    // the caller's pointer stays null.
    _onPoolSpawn(nullptr, false);
    return false;
  }
  platform::Transform& transform = object->GetTransform();
  if (settings.Position) transform.SetPosition(*settings.Position);
  if (settings.Rotation) transform.SetRotation(*settings.Rotation);
  if (_policy.spawnWritesTransformRef) WriteTransformRef(*object, settings);
  platform::GameObject* parent = settings.Parent.GetGameObject();
  // A parent being destroyed is treated as no parent, so the object is not attached to something
  // about to vanish.
  if (parent != nullptr && parent->IsDestroying()) parent = nullptr;
  if (parent != nullptr) {
    object->SetParent(parent, true);
  } else if (_policy.spawnDetachesWithoutParent) {
    object->SetParent(nullptr, true);
    SpawnedWithoutParent(*object);
  }
  gameObject = object;
  _onPoolSpawn(object, true);
  return true;
}

bool BXPoolServiceBase::Despawn(platform::GameObject* gameObject) {
  // The pool itself does not notice a double release, so this test on the active state keeps an
  // idle object from being stored twice.
  if (gameObject == nullptr || !gameObject->ActiveSelf() || gameObject->IsDestroying()) return false;
  const auto found = _instanceToBXPrefab.find(gameObject->InstanceId());
  if (found == _instanceToBXPrefab.end()) return false;
  // The object goes to the key's current pool, which need not be the one that made it: if B has
  // replaced A, an object made by A joins B.
  Pool* pool = CurrentPool(found->second.prefab);
  if (pool == nullptr) return false;
  // Recorded so that retiring B finds the object as its own. It must precede the release, which
  // may destroy the object and erase this map entry.
  found->second.pool = pool;
  pool->objects->Release(ObjectRef(*gameObject));
  _onPoolDespawn(*gameObject);
  return true;
}

void BXPoolServiceBase::DespawnAll() {
  // A snapshot is taken because a despawn can erase entries from the map. Idle objects are in it
  // too, but `Despawn` turns them away as inactive.
  std::vector<std::pair<std::int32_t, ObjectRef>> objects;
  objects.reserve(_instanceToBXPrefab.size());
  for (const auto& [id, instance] : _instanceToBXPrefab) objects.emplace_back(id, instance.object);
  // In the order the objects were made.
  std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [id, object] : objects) Despawn(object.Get());
}

int BXPoolServiceBase::IdleCount(const BXPrefab& key) const {
  const Pool* pool = CurrentPool(key);
  return pool != nullptr ? pool->objects->CountInactive() : 0;
}

int BXPoolServiceBase::MaxIdleCount(const BXPrefab& key) const {
  const Pool* pool = CurrentPool(key);
  return pool != nullptr ? pool->objects->MaxSize() : 0;
}

bool BXPoolServiceBase::IsPooledObject(const platform::GameObject& gameObject) const {
  // True for idle objects as well as spawned ones, since the entry is made at creation and stays
  // until the object is forgotten.
  return _instanceToBXPrefab.contains(gameObject.InstanceId());
}

}  // namespace brevix
