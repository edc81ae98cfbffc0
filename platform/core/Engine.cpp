/*
 * Owns scenes and objects and drives them frame by frame. A behaviour moves from awaitingCreation_
 * to awaitingStart_ to live_, and RefreshBehaviour tells it when its active state changes. Destroy
 * marks and queues; the memory goes in ProcessDestruction at the end of Step, so pointers stay
 * usable through the frame. Behaviour hooks run through Guard, which reports their exceptions
 * instead of letting them end the frame. Hooks may call back into the engine, so flags are set
 * before a hook runs and the lists hooks can extend are walked by index.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/core/Log.h"

namespace platform {

namespace {
// A steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between readings mean anything.
double WallClockSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
  // Task errors take the same way as hook errors: counted, logged and raised to subscribers.
  tasks_.SetErrorReport([this](std::exception_ptr error) { ReportError(error); });
}

Engine::~Engine() {
  DestroyAllNow();
  // Waiting tasks go while the engine is whole; what they report at this point goes to the log.
  tasks_.SetErrorReport(nullptr);
  tasks_.DropAll();
  // Cleared last, so anything that reads the flag during the steps above still finds the engine
  // alive.
  life_->alive = false;
}

// ---- scenes ----

Scene& Engine::CreateScene(std::string path) {
  // Only loaded scenes count, so a path can be loaded again while its unloaded scene still waits
  // for its objects to be freed.
  if (FindSceneByPath(path) != nullptr) throw std::logic_error("A scene with this path is already loaded: " + path);
  scenes_.push_back(std::make_unique<Scene>(std::move(path)));
  Scene& scene = *scenes_.back();
  if (activeScene_ == nullptr) activeScene_ = &scene;
  return scene;
}

void Engine::SetActiveScene(Scene& scene) {
  if (!scene.IsLoaded()) throw std::logic_error("Cannot activate a scene that is not loaded: " + scene.Path());
  activeScene_ = &scene;
}

Scene* Engine::FindSceneByPath(std::string_view path) const {
  for (const auto& scene : scenes_) {
    if (scene->IsLoaded() && scene->Path() == path) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) {
    if (scene->IsLoaded() && scene.get() != persistentScene_) loaded.push_back(scene.get());
  }
  return loaded;
}

// The scene stops counting as loaded at once, but stays in scenes_ until ProcessDestruction finds
// it without roots, because its objects still point at it.
void Engine::UnloadScene(Scene& scene) {
  if (!scene.IsLoaded()) return;
  if (&scene == persistentScene_) throw std::logic_error("The persistent scene is never unloaded");
  const std::vector<GameObject*> roots(scene.RootObjects().begin(), scene.RootObjects().end());
  for (GameObject* root : roots) Destroy(*root);
  scene.loaded_ = false;
  if (activeScene_ == &scene) {
    const auto loaded = LoadedScenes();
    // The earliest created scene still loaded takes over. With none left, the next
    // CreateGameObject without a scene makes a new one.
    activeScene_ = loaded.empty() ? nullptr : loaded.front();
  }
}

Scene& Engine::PersistentScene() {
  if (persistentScene_ == nullptr) {
    // Does not go through CreateScene, so making it does not turn it into the active scene.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    persistentScene_ = scenes_.back().get();
  }
  return *persistentScene_;
}

// ---- objects ----

GameObject& Engine::CreateGameObject(std::string name, Scene* scene) {
  // CreateScene makes "Untitled" the active scene here, so later objects without a scene join it.
  if (scene == nullptr) scene = activeScene_ != nullptr ? activeScene_ : &CreateScene("Untitled");
  if (!scene->IsLoaded()) throw std::logic_error("Cannot add objects to a scene that is not loaded: " + scene->Path());
  auto object = std::make_unique<GameObject>(*this, std::move(name), scene);
  GameObject& made = *object;
  objects_.emplace(&made, std::move(object));
  scene->AddRoot(made);
  return made;
}

GameObject& Engine::CreateGameObject(std::string name, GameObject& parent) {
  // Passing the parent's scene keeps the child from landing in whichever scene is active.
  GameObject& made = CreateGameObject(std::move(name), parent.GetScene());
  made.SetParent(&parent, false);
  return made;
}

void Engine::Destroy(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    // Already queued itself, or below an object that is.
    if (gameObject->destroying_) return;
    std::vector<GameObject*> stack{gameObject};
    while (!stack.empty()) {
      GameObject* node = stack.back();
      stack.pop_back();
      // The whole subtree is marked although only its top is queued, so destroying a child
      // afterwards does nothing. Destroying the child first and then its parent queues both;
      // ProcessDestruction sorts that out.
      node->destroying_ = true;
      stack.insert(stack.end(), node->children_.begin(), node->children_.end());
    }
    destroyQueue_.push_back(gameObject);
  } else if (auto* behaviour = dynamic_cast<Behaviour*>(&object)) {
    if (behaviour->destroyed_) return;
    behaviour->destroyed_ = true;
    behaviourDestroyQueue_.push_back(behaviour);
    // With destroyed_ set the behaviour no longer counts as active, so OnDisable comes right here,
    // while OnDestroyed waits for the end of the frame.
    RefreshBehaviour(*behaviour);
  } else {
    throw std::invalid_argument("Only scene objects and behaviours can be destroyed");
  }
}

void Engine::EndCreationBatch() {
  if (creationBatchDepth_ == 0) throw std::logic_error("EndCreationBatch without BeginCreationBatch");
  // Batches nest: closing an inner one, say from depth 2 to 1, leaves creation waiting for the
  // outermost.
  if (--creationBatchDepth_ > 0) return;
  // OnCreated may add more behaviours; those run in the same pass.
  for (std::size_t i = 0; i < awaitingCreation_.size(); ++i) RefreshBehaviour(*awaitingCreation_[i]);
  // Behaviours whose object is inactive have not been created and stay listed, so the end of a
  // later batch tries them again.
  std::erase_if(awaitingCreation_, [](const Behaviour* b) { return b->created_; });
}

void Engine::OnBehaviourAttached(Behaviour& behaviour) {
  awaitingCreation_.push_back(&behaviour);
  // Inside a batch the behaviour is just listed and EndCreationBatch creates it; outside, it is
  // created at once if its object is active.
  if (creationBatchDepth_ == 0) {
    RefreshBehaviour(behaviour);
    if (behaviour.created_) std::erase(awaitingCreation_, &behaviour);
  }
}

// created_ is set before the hook, so a refresh from inside OnCreated, for example through
// SetEnabled, does not create the behaviour twice.
void Engine::CreateBehaviour(Behaviour& behaviour) {
  // Stays listed in awaitingCreation_ until the next purge: callers may be walking that list.
  behaviour.created_ = true;
  // Queued before OnCreated runs, so a behaviour whose OnCreated throws is still started.
  awaitingStart_.push_back(&behaviour);
  Guard(&behaviour, [&] { behaviour.OnCreated(); });
}

// Compares the actual state with the one last told and calls a hook only on a difference, so it
// may be called at any time and any number of times.
void Engine::RefreshBehaviour(Behaviour& behaviour) {
  if (behaviour.owner_ == nullptr) return;
  if (!behaviour.created_) {
    if (creationBatchDepth_ > 0 || behaviour.destroyed_ || !behaviour.owner_->ActiveInHierarchy()) return;
    CreateBehaviour(behaviour);
  }
  // Read after creation, because OnCreated may have disabled or destroyed the behaviour.
  const bool now = behaviour.IsActiveAndEnabled();
  if (now == behaviour.reportedEnabled_) return;
  // Recorded before the hook. If OnEnable calls SetEnabled(false), the nested refresh sees true as
  // the last told state and sends the matching OnDisable.
  behaviour.reportedEnabled_ = now;
  if (now) {
    Guard(&behaviour, [&] { behaviour.OnEnable(); });
  } else {
    Guard(&behaviour, [&] { behaviour.OnDisable(); });
  }
}

// ---- main loop ----

Subscription Engine::AddStageHandler(Stage stage, std::function<void()> handler) {
  // Each handler is guarded separately, so one that throws does not keep the others of its stage
  // from running.
  return stageHandlers_[stage].Subscribe([this, handler = std::move(handler)] { Guard(nullptr, handler); });
}

template <class Call>
void Engine::Guard(const Object* context, Call call) {
  // Tasks a hook starts belong to this engine, whichever engine was made last.
  const TaskScheduler::Scope scope(tasks_);
  try {
    call();
  } catch (...) {
    ReportError(std::current_exception(), context);
  }
}

void Engine::RunStage(Stage stage) {
  // A handler may remove handlers; the ones present at the start that still exist run.
  auto found = stageHandlers_.find(stage);
  if (found != stageHandlers_.end()) found->second.Raise();
}

void Engine::StartPendingBehaviours() {
  // Index loop: an OnStarted may create behaviours that start in this same pass.
  for (std::size_t i = 0; i < awaitingStart_.size(); ++i) {
    Behaviour* behaviour = awaitingStart_[i];
    // Behaviours that are not active and enabled stay in the list and are looked at again next
    // frame.
    if (behaviour == nullptr || behaviour->started_ || !behaviour->IsActiveAndEnabled()) continue;
    behaviour->started_ = true;
    // live_ is in order of starting, and the update hooks follow that order.
    live_.push_back(behaviour);
    // The entry is blanked rather than erased, which keeps the indices of this loop valid; the
    // blanks are removed after it.
    awaitingStart_[i] = nullptr;
    Guard(behaviour, [&] { behaviour->OnStarted(); });
  }
  std::erase(awaitingStart_, nullptr);
}

template <class Hook>
void Engine::ForEachLiveBehaviour(Hook hook) {
  // The count is fixed up front, so behaviours added to live_ during the walk wait for the next
  // one. Destroyed ones are skipped by the check below but keep their place, since live_ shrinks
  // only in ForgetFreedBehaviours.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = live_[i];
    if (behaviour->IsActiveAndEnabled()) Guard(behaviour, [&] { hook(*behaviour); });
  }
}

void Engine::Step() {
  // A fixed frame time ignores the clock, so each frame gets the same length however long it
  // really took.
  if (settings_.fixedFrameTime > 0.0) {
    Step(settings_.fixedFrameTime);
    return;
  }
  const double now = WallClockSeconds();
  // A negative lastClock_ means there is no earlier reading to measure from, so a sixtieth of a
  // second is assumed.
  const double elapsed = lastClock_ < 0.0 ? 1.0 / 60.0 : now - lastClock_;
  lastClock_ = now;
  Step(elapsed);
}

void Engine::Step(double frameTime) {
  frameTime = std::clamp(frameTime, Time::kMinFrameTime, Time::kMaxFrameTime);
  time_.frameTime_ = frameTime;
  // The first frame sets the average and later ones weigh a tenth: at 0.02 s, a single frame of
  // 0.12 s moves it to 0.018 + 0.012 = 0.03. This relies on frameCount_ being raised afterwards.
  time_.smoothFrameTime_ = time_.frameCount_ == 0 ? frameTime : time_.smoothFrameTime_ * 0.9 + frameTime * 0.1;
  time_.timeSinceStart_ += frameTime;
  ++time_.frameCount_;

  RunStage(Stage::Input);
  // Runs once a frame, before any update hook. A behaviour created by an input handler can start
  // in this frame; one created in an update hook starts in the next.
  StartPendingBehaviours();

  time_.fixedAccumulator_ += frameTime;
  int steps = 0;
  // The small tolerance keeps rounding from putting off a step that is due. What is left over
  // carries to the next frame: if the step were 0.02, a frame of 0.05 would run two and keep 0.01.
  while (time_.fixedAccumulator_ + 1e-9 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator_ -= Time::kFixedStep;
    ++steps;
    time_.inFixedStep_ = true;
    ForEachLiveBehaviour([](Behaviour& b) { b.OnFixedUpdate(); });
    RunStage(Stage::PhysicsSimulation);
    RunStage(Stage::PhysicsCallbacks);
    time_.inFixedStep_ = false;
  }
  // Time that could not be stepped is dropped rather than piling up.
  if (steps == Time::kMaxFixedStepsPerFrame)
    time_.fixedAccumulator_ = std::min(time_.fixedAccumulator_, Time::kFixedStep);

  RunStage(Stage::Navigation);
  ForEachLiveBehaviour([](Behaviour& b) { b.OnUpdate(); });
  RunStage(Stage::Tweens);
  RunStage(Stage::Animators);
  ForEachLiveBehaviour([](Behaviour& b) { b.OnLateUpdate(); });
  RunStage(Stage::Graphs);

  tasks_.RunContinuations(time_.timeSinceStart_);
  RunStage(Stage::Render);
  // Last in the frame, so objects destroyed during it still exist while the stages above run.
  ProcessDestruction();
}

// The request is checked between frames, so a frame in which quitting is asked for still runs to
// its end.
void Engine::RunFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !quitRequested_; ++i) Step();
}

void Engine::SetPaused(bool paused) {
  if (app_.paused == paused) return;
  app_.paused = paused;
  // Covers the pauseChanged_ subscribers, which run outside Guard; the hooks get their scope from
  // Guard.
  const TaskScheduler::Scope scope(tasks_);
  ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  pauseChanged_.Raise(paused);
}

void Engine::ReportError(const std::exception_ptr& error, const Object* context) {
  ++errorCount_;
  Log::Exception(error, context);
  errorReported_.Raise(error);
}

// ---- destruction ----

void Engine::ProcessDestruction() {
  // OnDestroyed may destroy more; keep going until nothing is queued. Every
  // pass costs in proportion to what it destroys (and one sweep of the live
  // behaviour lists), however many roots were queued.
  while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
    // The queues are taken over before any hook runs, so what hooks destroy lands in the emptied
    // queues and is handled by the next pass.
    queuedBehaviours_.swap(behaviourDestroyQueue_);
    behaviourDestroyQueue_.clear();
    queuedRoots_.swap(destroyQueue_);
    destroyQueue_.clear();

    for (Behaviour* behaviour : queuedBehaviours_) {
      GameObject& owner = *behaviour->owner_;
      if (owner.destroying_) continue;  // goes with its object below
      // A behaviour that never had OnCreated gets no OnDestroyed either. OnDisable was already
      // sent by Destroy.
      if (behaviour->created_) Guard(behaviour, [&] { behaviour->OnDestroyed(); });
      behaviour->freed_ = true;
    }

    // A root queued under another queued root goes with that one.
    for (GameObject* root : queuedRoots_) root->queuedRoot_ = true;
    trees_.clear();
    for (GameObject* root : queuedRoots_) {
      bool nested = false;
      // Climbs all ancestors, not just the parent: if A, its child B and B's child C exist and A
      // and C are queued, C is dropped and A's tree covers it.
      for (const GameObject* node = root->parent_; node != nullptr && !nested; node = node->parent_) {
        nested = node->queuedRoot_;
      }
      if (!nested && objects_.contains(root)) trees_.push_back(root);
    }
    for (GameObject* root : queuedRoots_) root->queuedRoot_ = false;

    CollectTrees(trees_, doomed_);
    for (GameObject* node : doomed_) {
      for (auto& behaviour : node->behaviours_) {
        if (behaviour->reportedEnabled_) {
          // Cleared before the hook, so a refresh from inside OnDisable does not send it a second
          // time.
          behaviour->reportedEnabled_ = false;
          Guard(behaviour.get(), [&] { behaviour->OnDisable(); });
        }
        if (behaviour->created_) Guard(behaviour.get(), [&] { behaviour->OnDestroyed(); });
        behaviour->destroyed_ = true;
        behaviour->freed_ = true;
      }
    }

    // The engine's lists hold plain pointers and the sweep reads freed_ through them, so it must
    // happen before the memory goes.
    ForgetFreedBehaviours();

    for (Behaviour* behaviour : queuedBehaviours_) {
      // A hook in this pass may have destroyed the object of a behaviour not yet reached above.
      // That behaviour is left alone here and goes with its object in the next pass.
      if (!behaviour->freed_) continue;
      auto& list = behaviour->owner_->behaviours_;
      std::erase_if(list, [&](const std::unique_ptr<Behaviour>& b) { return b.get() == behaviour; });
    }
    // Comes after the loop above, which still reaches into owners that may be part of these trees.
    FreeTrees(trees_);
  }
  queuedBehaviours_.clear();
  queuedRoots_.clear();

  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& scene) {
    if (scene->IsLoaded() || !scene->RootObjects().empty()) return false;
    if (activeScene_ == scene.get()) activeScene_ = nullptr;
    return true;
  });
}

void Engine::ForgetFreedBehaviours() {
  // awaitingStart_ can hold blanks when a sweep happens during StartPendingBehaviours.
  const auto isFreed = [](const Behaviour* b) { return b != nullptr && b->freed_; };
  std::erase_if(live_, isFreed);
  std::erase_if(awaitingStart_, isFreed);
  std::erase_if(awaitingCreation_, [&](const Behaviour* b) { return isFreed(b) || b->created_; });
}

void Engine::CollectTrees(std::span<GameObject* const> roots, std::vector<GameObject*>& nodes) {
  // Pre-order, children in their order.
  nodes.clear();
  walk_.clear();
  for (GameObject* root : roots) {
    walk_.push_back(root);
    while (!walk_.empty()) {
      GameObject* node = walk_.back();
      walk_.pop_back();
      nodes.push_back(node);
      // Pushed in reverse because the stack gives back the last entry first: for children A and B,
      // A and all below it come out before B.
      for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) walk_.push_back(*it);
    }
  }
}

void Engine::FreeTrees(std::span<GameObject* const> roots) {
  // The trees leave their parents and scenes in one sweep of each list, so
  // that many siblings going together cost no more than one.
  containers_.clear();
  for (GameObject* root : roots) {
    // Marks the roots so that a list can drop all of them in one pass instead of searching for
    // each.
    root->detaching_ = true;
    std::vector<GameObject*>* list = root->parent_ != nullptr  ? &root->parent_->children_
                                     : root->scene_ != nullptr ? &root->scene_->roots_
                                                               : nullptr;
    // Comparing with the last entry already skips runs of siblings; the sort and unique below
    // catch the remaining repeats, so no list is swept twice.
    if (list != nullptr && (containers_.empty() || containers_.back() != list)) containers_.push_back(list);
  }
  std::sort(containers_.begin(), containers_.end());
  containers_.erase(std::unique(containers_.begin(), containers_.end()), containers_.end());
  for (std::vector<GameObject*>* list : containers_) {
    std::erase_if(*list, [](const GameObject* o) { return o->detaching_; });
  }
  for (GameObject* root : roots) root->parent_ = nullptr;
  GameObject::NoteChange();

  // Walked again: a hook may have made children under a doomed object. Children
  // go first, so no object outlives a parent that points at it.
  CollectTrees(roots, doomed_);
  // What such a hook made is freed without hooks, but must leave the engine's lists first.
  bool strays = false;
  for (GameObject* node : doomed_) {
    for (auto& behaviour : node->behaviours_) {
      strays = strays || !behaviour->freed_;
      behaviour->destroyed_ = true;
      behaviour->freed_ = true;
    }
  }
  if (strays) ForgetFreedBehaviours();
  // Reversed pre-order puts children before their parents. Erasing the map entry frees the object
  // along with the behaviours it owns.
  for (auto it = doomed_.rbegin(); it != doomed_.rend(); ++it) objects_.erase(*it);
  doomed_.clear();
}

// Takes the persistent scene as well, which UnloadScene refuses, and does not wait for the end of
// a frame.
void Engine::DestroyAllNow() {
  for (const auto& scene : scenes_) {
    const std::vector<GameObject*> roots(scene->RootObjects().begin(), scene->RootObjects().end());
    for (GameObject* root : roots) Destroy(*root);
    // Lets ProcessDestruction drop the scene once its roots are gone.
    scene->loaded_ = false;
  }
  ProcessDestruction();
  scenes_.clear();
  activeScene_ = nullptr;
  persistentScene_ = nullptr;
}

}  // namespace platform
