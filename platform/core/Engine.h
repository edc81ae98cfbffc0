#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/AppState.h"
#include "platform/core/EngineModules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Signal.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"

namespace platform {

// Places in the frame where engine modules plug in their work.
enum class Stage {
  Input,              // window events into the canvas's pointer routing
  PhysicsSimulation,  // each fixed step, after the behaviours' OnFixedUpdate
  PhysicsCallbacks,   // each fixed step, trigger and collision callbacks
  Navigation,         // once per frame, after the fixed steps
  Tweens,             // after the behaviours' OnUpdate
  Animators,          // after the tweens; animation events run here
  Graphs,             // after OnLateUpdate: behaviour graphs see what the frame's systems did
  Render,             // after the task continuations, windowed mode only
};

struct EngineSettings {
  // Frame time of every frame; 0 measures the wall clock instead.
  double fixedFrameTime = 1.0 / 64.0;
  std::uint64_t seed = 0x5eed;
};

// Owns the scenes and their objects and runs the main loop. One frame:
//  1. Stage::Input
//  2. OnStarted of every behaviour that is active and has not started
//  3. fixed steps (0.02 s each from the accumulated frame time, at most 5):
//     OnFixedUpdate, Stage::PhysicsSimulation, Stage::PhysicsCallbacks
//  4. Stage::Navigation
//  5. OnUpdate, Stage::Tweens, Stage::Animators, OnLateUpdate, Stage::Graphs
//  6. continuations of awaitable tasks queued before this point
//  7. Stage::Render
//  8. deferred destruction of what was destroyed during the frame
// What any hook, handler or task throws is reported and the frame goes on.
class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] const Time& GetTime() const { return time_; }
  [[nodiscard]] AppState& App() { return app_; }
  [[nodiscard]] ScreenState& Screen() { return screen_; }
  [[nodiscard]] Random& GetRandom() { return random_; }
  [[nodiscard]] TaskScheduler& Tasks() { return tasks_; }
  // The modules made on this engine, for code that holds one of its objects.
  [[nodiscard]] EngineModules& Modules() { return modules_; }
  [[nodiscard]] const EngineModules& Modules() const { return modules_; }
  [[nodiscard]] const EngineSettings& Settings() const { return settings_; }
  // Reads as dead once the engine is torn down, for what may outlive it.
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  void SetFixedFrameTime(double seconds) { settings_.fixedFrameTime = seconds; }

  // Scenes. The first scene made becomes the active one; new objects go into the active scene.
  Scene& CreateScene(std::string path);
  [[nodiscard]] Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene);
  [[nodiscard]] Scene* FindSceneByPath(std::string_view path) const;
  [[nodiscard]] std::vector<Scene*> LoadedScenes() const;
  // Destroys every object of the scene at the end of the frame; the scene stops being loaded now.
  void UnloadScene(Scene& scene);
  // A scene that is never unloaded, for objects that outlive every scene change.
  Scene& PersistentScene();

  // Objects.
  GameObject& CreateGameObject(std::string name, Scene* scene = nullptr);
  GameObject& CreateGameObject(std::string name, GameObject& parent);
  // Destroys a scene object (with its children) or one behaviour at the end of the frame.
  void Destroy(Object& object);
  [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }

  // While a batch is open, OnCreated is held back; closing the outermost batch
  // runs it for everything made inside, in creation order. Scene loads and
  // clones use it so that every object exists before any OnCreated runs.
  void BeginCreationBatch() { ++creationBatchDepth_; }
  void EndCreationBatch();

  // Main loop.
  [[nodiscard]] Subscription AddStageHandler(Stage stage, std::function<void()> handler);
  void Step();
  void Step(double frameTime);
  void RunFrames(std::int64_t count);
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

  // Destroys every object of every scene now, with their OnDestroyed, and
  // unloads the scenes. Owners of engine modules call it before tearing the
  // modules down, so no behaviour outlives what it talks to.
  void DestroyEverything() { DestroyAllNow(); }

  // Application focus: tells every started behaviour and the listeners.
  void SetPaused(bool paused);
  [[nodiscard]] Signal<bool>& PauseChanged() { return pauseChanged_; }

  void ReportError(const std::exception_ptr& error, const Object* context = nullptr);
  [[nodiscard]] Signal<const std::exception_ptr&>& ErrorReported() { return errorReported_; }
  [[nodiscard]] std::int64_t ErrorCount() const { return errorCount_; }

 private:
  friend class GameObject;
  friend class Behaviour;

  void OnBehaviourAttached(Behaviour& behaviour);
  void RefreshBehaviour(Behaviour& behaviour);
  void CreateBehaviour(Behaviour& behaviour);
  void RunStage(Stage stage);
  void StartPendingBehaviours();
  template <class Hook>
  void ForEachLiveBehaviour(Hook hook);
  template <class Call>
  void Guard(const Object* context, Call call);
  void ProcessDestruction();
  void ForgetFreedBehaviours();
  void CollectTrees(std::span<GameObject* const> roots, std::vector<GameObject*>& nodes);
  void FreeTrees(std::span<GameObject* const> roots);
  void DestroyAllNow();

  EngineSettings settings_;
  Time time_;
  AppState app_;
  ScreenState screen_;
  Random random_;
  TaskScheduler tasks_;
  EngineModules modules_;
  std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;

  int creationBatchDepth_ = 0;
  std::vector<Behaviour*> awaitingCreation_;
  std::vector<Behaviour*> awaitingStart_;
  std::vector<Behaviour*> live_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Behaviour*> behaviourDestroyQueue_;
  // Kept between frames so that destruction reuses their storage.
  std::vector<GameObject*> queuedRoots_;
  std::vector<Behaviour*> queuedBehaviours_;
  std::vector<GameObject*> trees_;
  std::vector<GameObject*> doomed_;
  std::vector<GameObject*> walk_;
  std::vector<std::vector<GameObject*>*> containers_;

  // A signal per stage: a handler may add or remove handlers, and running them allocates nothing.
  std::unordered_map<Stage, Signal<>> stageHandlers_;
  Signal<bool> pauseChanged_;
  Signal<const std::exception_ptr&> errorReported_;
  std::int64_t errorCount_ = 0;
  bool quitRequested_ = false;
  double lastClock_ = -1.0;
};

}  // namespace platform
