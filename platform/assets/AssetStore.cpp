/*
 * Runs loads as coroutines over two tables keyed by asset key, one for templates and one for
 * scenes. A request either shares the table's live entry or makes a new entry with a Job and
 * starts Run, which reads the document, builds it a slice per frame and ends in Complete or Stop.
 * An entry with a job is still loading: Complete clears the job and records the result, while Stop
 * removes the entry. Callers see the outcome through the shared operation, whose waiters resume
 * inline, so the tables are brought up to date before a job's operation is ended.
 */
#include "platform/assets/AssetStore.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Ties the running task to the store's life: once the store is gone the task
// is dropped at its next wait instead of being resumed.
// Holds a reference only: GCC 12 can destroy a co_await operand with a
// non-trivial destructor twice.
struct BindLifetime {
  const std::shared_ptr<ObjectLife>& life;
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> handle) const noexcept {
    handle.promise().owner = life;
    // Returning false resumes the coroutine at once, so this await just stores the owner and costs
    // no frame.
    return false;
  }
  void await_resume() const noexcept {}
};

LoadError InvalidKey(const std::string& key) {
  return LoadError(key, "", "expected a valid asset key (a relative path under the assets folder)");
}

}  // namespace

// State of one running load, shared by its table entry and the Run coroutine. Run keeps its own
// pointer, so the job outlives the removal of the entry, and stopped is how Run learns of that
// after a wait.
struct AssetStore::Job {
  bool isScene = false;
  std::string key;
  std::shared_ptr<AsyncOperation> operation;
  std::unique_ptr<SceneBuilder> builder;
  ObjRef<Scene> scene;
  bool stopped = false;
};

AssetStore::AssetStore(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

AssetStore::~AssetStore() {
  life_->alive = false;
  // A store that outlives its engine has nothing left to stop or destroy.
  if (!engineLife_->alive) return;
  // Collected first because Stop erases entries from these tables, which would break a loop
  // running over them.
  std::vector<std::shared_ptr<Job>> running;
  for (auto& [key, entry] : templates_) {
    if (entry.job) running.push_back(entry.job);
  }
  for (auto& [key, entry] : scenes_) {
    if (entry.job) running.push_back(entry.job);
  }
  for (auto& job : running) Stop(*job, LoadError(job->key, "", "the asset store closed before the load ended"));
  // Destroys the templates that finished loading. Scenes that finished loading are left in the
  // engine.
  for (auto& [key, entry] : templates_) {
    if (GameObject* root = entry.root.Get()) engine_.Destroy(*root);
  }
  templates_.clear();
  if (GameObject* holder = holder_.Get()) engine_.Destroy(*holder);
}

std::filesystem::path AssetStore::DefaultRoot() { return std::filesystem::path(TS_SOURCE_DIR) / "assets"; }

// ---- templates ----

std::shared_ptr<TemplateLoad> AssetStore::LoadTemplate(const TemplateRef& ref) {
  const std::string& key = ref.Key();
  if (!ref.IsValidKey()) return FailedOperation<TemplateLoad>(InvalidKey(key));
  int holds = 0;
  if (auto found = templates_.find(key); found != templates_.end()) {
    TemplateEntry& entry = found->second;
    if (entry.job || (entry.root && !entry.root->IsDestroying())) {
      // A finished load hands back its old operation, which is already done, so waiting on it ends
      // at once.
      ++entry.holds;
      return entry.operation;
    }
    // Destroyed by someone else: load it again for everyone who holds it.
    holds = entry.holds;
    templates_.erase(found);
  }
  auto job = std::make_shared<Job>();
  job->key = key;
  auto operation = std::make_shared<TemplateLoad>();
  job->operation = operation;
  // Earlier holders keep their claims: if 2 holds existed when the root was destroyed, the new
  // entry starts at 3 and needs three releases.
  templates_[key] = TemplateEntry{holds + 1, operation, job, {}};
  Run(job).Forget();
  return operation;
}

// Takes the reference by value because the coroutine may outlive the caller's argument. The hold
// taken here stays after the result is returned, so it has to be released separately.
Task<GameObject*> AssetStore::LoadTemplateAsync(TemplateRef ref) {
  std::shared_ptr<TemplateLoad> operation = LoadTemplate(ref);
  co_return co_await operation->WaitResult();
}

GameObject* AssetStore::HeldTemplate(const TemplateRef& ref) const {
  auto found = templates_.find(ref.Key());
  return found == templates_.end() || found->second.job ? nullptr : found->second.root.Get();
}

int AssetStore::HoldCount(const TemplateRef& ref) const {
  auto found = templates_.find(ref.Key());
  return found == templates_.end() ? 0 : found->second.holds;
}

bool AssetStore::Release(const TemplateRef& ref) {
  auto found = templates_.find(ref.Key());
  if (found == templates_.end()) return false;
  TemplateEntry& entry = found->second;
  if (--entry.holds > 0) return true;
  if (entry.job) {
    // Stop erases the entry and with it the table's pointer to the job, so a copy must keep the
    // job alive until Stop returns.
    std::shared_ptr<Job> job = entry.job;
    Stop(*job, LoadError(ref.Key(), "", "the load was released before it ended"));
    return true;
  }
  if (GameObject* root = entry.root.Get()) engine_.Destroy(*root);
  templates_.erase(found);
  return true;
}

bool AssetStore::ReleaseTemplate(const GameObject& root) {
  for (const auto& [key, entry] : templates_) {
    // Builds a new reference from the key, since Release erases the entry that owns the original
    // string on the last hold. Returning at once also keeps the loop off the erased entry.
    if (entry.root.Get() == &root) return Release(TemplateRef(key));
  }
  return false;
}

// Made on first use and again if something destroyed it. It is switched off before it is handed
// out, so no template is put under an active holder.
GameObject& AssetStore::TemplateHolder() {
  if (!holder_ || holder_->IsDestroying()) {
    GameObject& holder = engine_.CreateGameObject("~Templates~", &engine_.PersistentScene());
    holder.SetActive(false);
    holder_ = ObjRef<GameObject>(holder);
  }
  return *holder_;
}

// ---- scenes ----

std::shared_ptr<SceneLoad> AssetStore::LoadScene(const SceneRef& ref) {
  const std::string& key = ref.Key();
  if (!ref.IsValidKey()) return FailedOperation<SceneLoad>(InvalidKey(key));
  if (auto found = scenes_.find(key); found != scenes_.end()) {
    SceneEntry& entry = found->second;
    if (entry.job || (entry.scene && entry.scene->IsLoaded())) {
      ++entry.holds;
      return entry.operation;
    }
    // The scene was unloaded behind the entry's back. Its old holds go with the entry, and the new
    // one starts at 1.
    scenes_.erase(found);
  }
  return StartScene(key, 1);
}

int AssetStore::HoldCount(const SceneRef& ref) const {
  auto found = scenes_.find(ref.Key());
  return found == scenes_.end() ? 0 : found->second.holds;
}

bool AssetStore::Release(const SceneRef& ref) {
  auto found = scenes_.find(ref.Key());
  // A scene started by LoadSceneAdditive has 0 holds, so releasing it returns false and leaves it
  // loaded. After one LoadScene on the same key the count is 1, and a release then unloads it.
  if (found == scenes_.end() || found->second.holds <= 0) return false;
  if (--found->second.holds == 0) UnloadEntry(ref.Key());
  return true;
}

std::shared_ptr<SceneLoad> AssetStore::LoadSceneAdditive(std::string_view path) {
  const std::string key(path);
  if (!IsValidAssetKey(key)) return FailedOperation<SceneLoad>(InvalidKey(key));
  // Both tests are needed: FindSceneByPath returns null for a scene still loading.
  if (IsLoading(key) || FindSceneByPath(key) != nullptr) {
    LoadError error(key, "", "a scene with this path is already loaded or loading; nothing was loaded");
    Log::Warning(error.what());
    return FailedOperation<SceneLoad>(std::move(error));
  }
  scenes_.erase(key);
  return StartScene(key, 0);
}

std::shared_ptr<SceneLoad> AssetStore::StartScene(const std::string& key, int holds) {
  auto job = std::make_shared<Job>();
  job->isScene = true;
  job->key = key;
  auto operation = std::make_shared<SceneLoad>();
  job->operation = operation;
  scenes_[key] = SceneEntry{holds, operation, job, {}};
  Run(job).Forget();
  return operation;
}

std::shared_ptr<AsyncOperation> AssetStore::UnloadScene(std::string_view path) {
  const std::string key(path);
  // An entry also covers a load still running, which has to be stopped; the engine lookup below
  // finds scenes that have no entry here.
  if (scenes_.contains(key)) return UnloadEntry(key);
  if (Scene* scene = engine_.FindSceneByPath(key)) return UnloadScene(*scene);
  return FailedOperation(LoadError(key, "", "expected a loaded scene, no scene with this path is loaded"));
}

std::shared_ptr<AsyncOperation> AssetStore::UnloadScene(Scene& scene) {
  if (!scene.IsLoaded()) {
    return FailedOperation(LoadError(scene.Path(), "", "expected a loaded scene, this one is not loaded"));
  }
  if (auto found = scenes_.find(scene.Path()); found != scenes_.end()) {
    const SceneEntry& entry = found->second;
    // Compares the scene object itself, since an entry under the same path may belong to another
    // scene. The job's scene is checked as well because the entry's own reference stays empty
    // until Complete.
    if (entry.scene.Get() == &scene || (entry.job && entry.job->scene.Get() == &scene))
      return UnloadEntry(scene.Path());
  }
  try {
    engine_.UnloadScene(scene);
  } catch (const std::logic_error& error) {
    return FailedOperation(LoadError(scene.Path(), "", error.what()));
  }
  auto operation = std::make_shared<AsyncOperation>();
  SignalWhenGone(operation, ObjRef<Scene>(scene)).Forget();
  return operation;
}

// Ends the entry whatever its hold count. A key without an entry leaves the scene reference empty,
// so the returned operation has nothing to wait for.
std::shared_ptr<AsyncOperation> AssetStore::UnloadEntry(const std::string& key) {
  auto found = scenes_.find(key);
  ObjRef<Scene> scene;
  if (found != scenes_.end()) {
    // The local pointer keeps the job alive while Stop removes the entry.
    if (std::shared_ptr<Job> job = found->second.job) {
      scene = job->scene;
      Stop(*job, LoadError(key, "", "the scene was unloaded before its load ended"));
    } else {
      scene = found->second.scene;
      scenes_.erase(found);
      if (scene && scene->IsLoaded()) engine_.UnloadScene(*scene);
    }
  }
  auto operation = std::make_shared<AsyncOperation>();
  SignalWhenGone(operation, scene).Forget();
  return operation;
}

namespace {
// Fails the operation when the coroutine driving it is dropped before it ended
// it (the engine shut down mid-way), so whoever waits on it is let go.
struct FailIfAbandoned {
  FailIfAbandoned(std::shared_ptr<AsyncOperation> op, std::string file)
      : operation(std::move(op)), key(std::move(file)) {}
  // A copy would fail the operation as soon as it was destroyed, while the coroutine was still
  // working.
  FailIfAbandoned(const FailIfAbandoned&) = delete;
  FailIfAbandoned& operator=(const FailIfAbandoned&) = delete;
  ~FailIfAbandoned() {
    if (operation && !operation->IsDone()) {
      operation->Fail(LoadError(key, "", "the engine stopped before the operation ended"));
    }
  }

  std::shared_ptr<AsyncOperation> operation;
  std::string key;
};
}  // namespace

Task<> AssetStore::SignalWhenGone(std::shared_ptr<AsyncOperation> operation, ObjRef<Scene> scene) {
  FailIfAbandoned abandoned(operation, "");
  // The engine frees an unloaded scene once its objects are destroyed, at the end of a frame.
  while (scene) co_await NextFrame{};
  operation->Succeed();
}

Scene* AssetStore::FindSceneByPath(std::string_view path) const {
  // The engine knows the scene from CreateScene on, while objects are still being added, so a
  // half-built scene has to be hidden here.
  if (IsLoading(path)) return nullptr;
  return engine_.FindSceneByPath(path);
}

bool AssetStore::IsLoading(std::string_view path) const {
  auto found = scenes_.find(std::string(path));
  return found != scenes_.end() && found->second.job != nullptr;
}

// ---- the loader ----

Task<> AssetStore::Run(std::shared_ptr<Job> job) {
  FailIfAbandoned abandoned(job->operation, job->key);
  // Must come before the first frame wait, or a store destroyed during that frame would leave the
  // task to resume with a dangling store.
  co_await BindLifetime{life_};
  // A load is never done within the call that starts it.
  co_await NextFrame{};
  // Stop can run during any wait, through a release or an unload, and has already failed the
  // operation and dropped the entry. The same test therefore follows each later wait.
  if (job->stopped) co_return;
  std::optional<LoadError> failure;
  try {
    auto document = SceneDocument::ReadFile(root_, job->key,
                                            job->isScene ? SceneDocument::Kind::Scene : SceneDocument::Kind::Template);
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    if (job->isScene) {
      // Tested here because LoadScene looks only at the store's table, and the engine may have
      // gained a scene with this path during the wait.
      if (engine_.FindSceneByPath(job->key) != nullptr) {
        throw LoadError(job->key, "", "a scene with this path is already loaded");
      }
      scene = &engine_.CreateScene(job->key);
      // Recorded before building starts so that Stop can find and unload a partly built scene.
      job->scene = ObjRef<Scene>(scene);
    } else {
      parent = &TemplateHolder();
    }
    job->builder = std::make_unique<SceneBuilder>(engine_, std::move(document), scene, parent);
    // The limit is read again on each pass, so SetObjectsPerFrame also affects loads already
    // running.
    while (!job->builder->Step(objectsPerFrame_)) {
      job->operation->SetProgress(job->builder->Progress());
      co_await NextFrame{};
      if (job->stopped) co_return;
    }
    std::vector<GameObject*> roots = job->builder->Finish();
    // An OnCreated of the new objects may already have released or unloaded them.
    if (job->stopped) co_return;
    Complete(*job, roots.empty() ? nullptr : roots.front());
  } catch (const LoadError& error) {
    failure = error;
  } catch (const std::exception& error) {
    failure = LoadError(job->key, "", error.what());
  } catch (...) {
    failure = LoadError(job->key, "", "the load failed with an unknown error");
  }
  // Handled after the try block so that waiters resumed by Stop do not run inside a catch handler.
  if (failure) {
    Log::Error(failure->what());
    Stop(*job, std::move(*failure));
  }
}

// Updates the entry before Succeed, because a waiter resumes inside it and HeldTemplate returns
// null while the job is set. Clearing the entry's job is harmless to the reference, as Run holds
// its own pointer.
void AssetStore::Complete(Job& job, GameObject* templateRoot) {
  job.builder.reset();
  if (job.isScene) {
    if (auto found = scenes_.find(job.key); found != scenes_.end()) {
      found->second.scene = job.scene;
      found->second.job.reset();
    }
    std::static_pointer_cast<SceneLoad>(job.operation)->Succeed(*job.scene);
  } else {
    if (auto found = templates_.find(job.key); found != templates_.end()) {
      found->second.root = ObjRef<GameObject>(templateRoot);
      found->second.job.reset();
    }
    std::static_pointer_cast<TemplateLoad>(job.operation)->Succeed(*templateRoot);
  }
}

// Common end for failed, released, unloaded and closed-down loads. The caller must own a pointer
// to the job, since Forget drops the table's.
void AssetStore::Stop(Job& job, LoadError error) {
  job.stopped = true;
  if (job.builder) job.builder->Abandon();
  if (Scene* scene = job.scene.Get(); scene != nullptr && scene->IsLoaded()) engine_.UnloadScene(*scene);
  Forget(job);
  // Last: a waiter resumes inside Fail and may use the store again.
  job.operation->Fail(std::move(error));
}

// Erases the entry only if it still belongs to this job, so a newer load under the same key
// survives. All holds vanish with it, and the next request starts afresh.
void AssetStore::Forget(const Job& job) {
  if (job.isScene) {
    if (auto found = scenes_.find(job.key); found != scenes_.end() && found->second.job.get() == &job) {
      scenes_.erase(found);
    }
  } else if (auto found = templates_.find(job.key); found != templates_.end() && found->second.job.get() == &job) {
    templates_.erase(found);
  }
}

}  // namespace platform
