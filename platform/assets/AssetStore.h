#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/AssetRef.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/DataAssets.h"
#include "platform/core/Engine.h"

namespace platform {

// Loads scenes and templates from the JSON files under the assets folder
// (docs/scene-format.md). Every load is asynchronous: it reads and checks the
// whole file one frame after the call, then makes ObjectsPerFrame() objects per
// frame, and fails as a whole (nothing of it stays) on bad data. One store per
// engine, made after the engine and destroyed before it.
//
// Templates: a loaded template is an object tree kept inactive under a holder
// object in the engine's persistent scene, so none of its hooks ever run;
// platform::Instantiate copies it. Each load of a key holds the template once
// and each Release drops one hold; the last release destroys it.
//
// Scenes: a scene loads additively as Engine::CreateScene(key). Its roots stay
// inactive until every object exists and every reference is set, then all of
// them become active in one creation batch: every OnCreated of the scene runs
// before any OnStarted. Loads by reference are held like templates; releasing
// the last hold unloads the scene.
class AssetStore {
 public:
  static constexpr std::size_t kDefaultObjectsPerFrame = 64;

  explicit AssetStore(Engine& engine, std::filesystem::path root = DefaultRoot());
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // <source folder>/assets.
  static std::filesystem::path DefaultRoot();

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  [[nodiscard]] std::size_t ObjectsPerFrame() const { return objectsPerFrame_; }
  void SetObjectsPerFrame(std::size_t count) { objectsPerFrame_ = count == 0 ? 1 : count; }

  // ---- templates ----
  // Holds the template once more. A held template completes at once; a key
  // already loading shares that load.
  std::shared_ptr<TemplateLoad> LoadTemplate(const TemplateRef& ref);
  // Awaitable form: the template's root; throws LoadError on failure.
  Task<GameObject*> LoadTemplateAsync(TemplateRef ref);
  // The loaded template the reference names, or null (not loaded, or still loading).
  [[nodiscard]] GameObject* HeldTemplate(const TemplateRef& ref) const;
  [[nodiscard]] int HoldCount(const TemplateRef& ref) const;
  // Drops one hold; false when the reference holds nothing. The last release
  // destroys the template, or stops its load, which then fails.
  bool Release(const TemplateRef& ref);
  // The same, for the template given by its root object.
  bool ReleaseTemplate(const GameObject& root);

  // ---- scenes by reference ----
  // Holds the scene once more; a scene already loaded or loading is shared.
  std::shared_ptr<SceneLoad> LoadScene(const SceneRef& ref);
  [[nodiscard]] int HoldCount(const SceneRef& ref) const;
  // Drops one hold; the last one unloads the scene (or stops its load).
  bool Release(const SceneRef& ref);

  // ---- engine scene operations by path ----
  // An additive load, polled through the operation. A path that is already
  // loaded or loading is refused: the operation fails and nothing changes.
  std::shared_ptr<SceneLoad> LoadSceneAdditive(std::string_view path);
  // Unloads the scene with every object in it; the operation is done once the
  // objects are gone. Stops a load still running. Fails for a path not loaded.
  std::shared_ptr<AsyncOperation> UnloadScene(std::string_view path);
  std::shared_ptr<AsyncOperation> UnloadScene(Scene& scene);
  // A loaded scene by path; scenes still loading are not found.
  [[nodiscard]] Scene* FindSceneByPath(std::string_view path) const;
  [[nodiscard]] bool IsLoading(std::string_view path) const;
  [[nodiscard]] Scene* ActiveScene() const { return engine_.ActiveScene(); }
  void SetActiveScene(Scene& scene) { engine_.SetActiveScene(scene); }

  // ---- data assets (databases and other records), read at once ----
  [[nodiscard]] DataAssets& Data() { return data_; }

 private:
  struct Job;
  struct TemplateEntry {
    int holds = 0;
    std::shared_ptr<TemplateLoad> operation;
    std::shared_ptr<Job> job;  // while loading
    ObjRef<GameObject> root;
  };
  struct SceneEntry {
    int holds = 0;
    std::shared_ptr<SceneLoad> operation;
    std::shared_ptr<Job> job;  // while loading
    ObjRef<Scene> scene;
  };

  std::shared_ptr<SceneLoad> StartScene(const std::string& key, int holds);
  Task<> Run(std::shared_ptr<Job> job);
  void Complete(Job& job, GameObject* templateRoot);
  void Stop(Job& job, LoadError error);
  void Forget(const Job& job);
  GameObject& TemplateHolder();
  std::shared_ptr<AsyncOperation> UnloadEntry(const std::string& key);
  static Task<> SignalWhenGone(std::shared_ptr<AsyncOperation> operation, ObjRef<Scene> scene);

  Engine& engine_;
  std::shared_ptr<ObjectLife> engineLife_ = engine_.Life();
  std::filesystem::path root_;
  DataAssets data_{root_};
  std::size_t objectsPerFrame_ = kDefaultObjectsPerFrame;
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::unordered_map<std::string, SceneEntry> scenes_;
  ObjRef<GameObject> holder_;
  std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

}  // namespace platform
