/*
 * Tests how the asset store loads, shares, counts and unloads scenes and templates on an engine
 * that is stepped by hand. A load is an operation object that advances as frames run, so the tests
 * start one, step until it is done and then look at its result or error. The hooks of the loaded
 * objects write to a shared Journal, which shows whether and in what order they ran. Two ways of
 * loading scenes appear: by path, where a repeat is refused, and by reference, where repeats share
 * one load and add a hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/assets/AssetStore.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "tests/platform/assets/TestBehaviours.h"

namespace platform::testing {

namespace {

class AssetStoreTest : public ::testing::Test {
 protected:
  AssetStoreTest() {
    // The journal is shared by all tests in the process, so entries left by an earlier one would
    // spoil the counts and the checks that it is empty.
    Journal().clear();
    // Many tests make loads fail on purpose, so log echo is off while a test runs, and the
    // destructor turns it back on.
    Log::SetEcho(false);
  }
  ~AssetStoreTest() override { Log::SetEcho(true); }

  std::size_t CountOf(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(Journal().begin(), Journal().end(), entry));
  }

  // Must be declared before the store: the store is built on this engine and, as members are
  // destroyed in reverse order, is gone before the engine is.
  Engine engine;
  AssetStore store{engine, DataRoot()};
};

const TemplateRef kCrate("templates/crate.json");
const SceneRef kSmall("scenes/small.json");

}  // namespace

TEST_F(AssetStoreTest, SceneProgressRisesFromZeroToOneOverFrames) {
  store.SetObjectsPerFrame(1);
  auto load = store.LoadSceneAdditive("scenes/small.json");
  EXPECT_FALSE(load->IsDone()) << "a load never ends within the call";
  EXPECT_EQ(load->Progress(), 0.0f);
  std::vector<float> seen;
  // The bound of 50 frames keeps a stuck load from hanging the run. It then fails at the ASSERT
  // below.
  for (int frame = 0; frame < 50 && !load->IsDone(); ++frame) {
    engine.Step();
    seen.push_back(load->Progress());
  }
  ASSERT_TRUE(load->Succeeded());
  EXPECT_EQ(load->Progress(), 1.0f);
  // Equal neighbours pass, so a frame that makes no progress is allowed.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never falls";
  const auto between = std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; });
  EXPECT_GE(between, 4) << "six objects one per frame: several frames in between";
  EXPECT_EQ(load->Result()->RootObjects().size(), 4u);
}

TEST_F(AssetStoreTest, EveryObjectIsCreatedBeforeAnyStarts) {
  store.SetObjectsPerFrame(2);
  auto load = store.LoadSceneAdditive("scenes/small.json");
  // With two of the six objects built per frame, the load is seen unfinished several times, and
  // the journal is checked before each step.
  while (!load->IsDone()) {
    EXPECT_TRUE(Journal().empty()) << "no hook runs while the scene is still being built";
    engine.Step();
  }
  ASSERT_TRUE(load->Succeeded());
  // One more frame lets the starts run, as the creations come first for the whole scene.
  engine.Step();
  const std::vector<std::string> created = {"One:created", "Two:created", "Three:created", "Four:created",
                                            "Five:created"};
  // Five active objects with two hooks each. The ASSERT also guards the begin() + 5 below.
  // Creation follows a fixed order, while for the starts only their place after all the creations
  // is checked.
  ASSERT_EQ(Journal().size(), 10u);
  EXPECT_EQ(std::vector<std::string>(Journal().begin(), Journal().begin() + 5), created);
  EXPECT_EQ(CountOf("Sleeper:created"), 0u) << "inactive objects are created when they become active";
  // Entries 5 to 9 must all be starts, which also shows that no creation came late.
  for (std::size_t i = 5; i < Journal().size(); ++i) EXPECT_TRUE(Journal()[i].ends_with(":started"));
}

TEST_F(AssetStoreTest, ALoadThatFailsMidBuildLeavesNothing) {
  // Objects under construction destroyed by someone else: the load fails and
  // takes down what it had made, before any hook ran.
  store.SetObjectsPerFrame(1);
  const std::size_t before = engine.ObjectCount();
  auto load = store.LoadSceneAdditive("scenes/small.json");
  engine.Step();
  // The engine already knows the scene while it is being built, whereas the store's own
  // FindSceneByPath hides it until the load is done.
  Scene* scene = engine.FindSceneByPath("scenes/small.json");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->RootObjects().size(), 1u);
  EXPECT_GT(engine.ObjectCount(), before);
  // One frame has built one root object. The next to build is its child, which now has no parent
  // to go under, and that is why the error points at objects[0].children[0].
  engine.Destroy(*scene->RootObjects()[0]);
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  ASSERT_TRUE(load->Failed());
  EXPECT_EQ(load->Result(), nullptr);
  // A failed load counts as finished too, so its progress reads 1 and code that waits for the bar
  // to fill doesn't wait forever.
  EXPECT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(load->Error()->File(), "scenes/small.json");
  EXPECT_EQ(load->Error()->Path(), "objects[0].children[0]");
  // Destroyed objects leave the engine's count when a frame runs, so one is needed before
  // comparing.
  engine.Step();
  EXPECT_EQ(engine.ObjectCount(), before);
  EXPECT_EQ(engine.FindSceneByPath("scenes/small.json"), nullptr);
  EXPECT_TRUE(Journal().empty()) << "no object of a failed load saw a hook";
  EXPECT_FALSE(store.IsLoading("scenes/small.json"));
}

TEST_F(AssetStoreTest, BadFilesAndMissingFilesFailTheOperation) {
  const std::size_t before = engine.ObjectCount();
  // One file is there but has bad content, the other doesn't exist. Both errors name the key that
  // was asked for, and the first failure doesn't hinder the second load.
  for (const char* key : {"bad/no_interface.json", "scenes/missing.json"}) {
    auto load = store.LoadSceneAdditive(key);
    ASSERT_GE(RunUntilDone(engine, *load), 0);
    ASSERT_TRUE(load->Failed()) << key;
    EXPECT_EQ(load->Error()->File(), key);
    EXPECT_EQ(engine.FindSceneByPath(key), nullptr);
  }
  engine.Step();
  EXPECT_EQ(engine.ObjectCount(), before);
  EXPECT_TRUE(Journal().empty());
  // This key would lead out of the asset root. It is refused within the call, so no frame is run
  // before the check.
  auto invalid = store.LoadSceneAdditive("../outside.json");
  EXPECT_TRUE(invalid->Failed()) << "an invalid key fails at once";
}

TEST_F(AssetStoreTest, LoadingAPathAlreadyLoadedOrLoadingIsRefused) {
  auto first = store.LoadSceneAdditive("scenes/small.json");
  auto whileLoading = store.LoadSceneAdditive("scenes/small.json");
  // The refusal is known at once, without a step, and must not disturb the load in progress, which
  // still succeeds and creates its objects a single time.
  EXPECT_TRUE(whileLoading->Failed());
  ASSERT_GE(RunUntilDone(engine, *first), 0);
  auto whenLoaded = store.LoadSceneAdditive("scenes/small.json");
  EXPECT_TRUE(whenLoaded->Failed());
  engine.Step();
  EXPECT_TRUE(first->Succeeded());
  EXPECT_EQ(engine.LoadedScenes().size(), 1u);
  EXPECT_EQ(CountOf("One:created"), 1u);
}

TEST_F(AssetStoreTest, ScenesAreFoundByPathOnlyOnceLoaded) {
  store.SetObjectsPerFrame(1);
  auto load = store.LoadSceneAdditive("scenes/small.json");
  engine.Step();
  EXPECT_TRUE(store.IsLoading("scenes/small.json"));
  EXPECT_EQ(store.FindSceneByPath("scenes/small.json"), nullptr);
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  // The scene turns up here only when complete, so a caller can't get hold of a half-built one.
  EXPECT_EQ(store.FindSceneByPath("scenes/small.json"), load->Result());
  EXPECT_EQ(store.ActiveScene(), load->Result()) << "the first scene made is the active one";
}

TEST_F(AssetStoreTest, UnloadByPathDestroysTheSceneAndReportsWhenDone) {
  auto load = store.LoadSceneAdditive("scenes/small.json");
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  // These references turn false when their target is destroyed, so they can still be tested after
  // the unload, when a plain pointer would dangle.
  const ObjRef<Scene> scene(load->Result());
  const ObjRef<GameObject> object(scene->RootObjects()[0]);
  auto unload = store.UnloadScene("scenes/small.json");
  EXPECT_FALSE(unload->IsDone());
  ASSERT_GE(RunUntilDone(engine, *unload), 0);
  EXPECT_TRUE(unload->Succeeded());
  EXPECT_FALSE(scene);
  EXPECT_FALSE(object);
  EXPECT_EQ(store.FindSceneByPath("scenes/small.json"), nullptr);
  EXPECT_TRUE(store.UnloadScene("scenes/small.json")->Failed()) << "nothing left to unload";
}

TEST_F(AssetStoreTest, UnloadingASceneStillLoadingStopsItsLoad) {
  store.SetObjectsPerFrame(1);
  const std::size_t before = engine.ObjectCount();
  auto load = store.LoadSceneAdditive("scenes/small.json");
  engine.Step();
  // Two frames at one object each leave the scene partly built, so the unload has to stop the load
  // and also remove what was already made.
  engine.Step();
  auto unload = store.UnloadScene("scenes/small.json");
  EXPECT_TRUE(load->Failed());
  ASSERT_GE(RunUntilDone(engine, *unload), 0);
  EXPECT_EQ(engine.ObjectCount(), before);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(AssetStoreTest, SceneReferencesAreHeldAndTheLastReleaseUnloads) {
  auto first = store.LoadScene(kSmall);
  auto second = store.LoadScene(kSmall);
  EXPECT_EQ(first, second) << "a scene already loading is shared";
  ASSERT_GE(RunUntilDone(engine, *first), 0);
  // Each LoadScene call takes its own hold, even when it returns an operation that is already
  // running, so every call needs its own Release.
  EXPECT_EQ(store.HoldCount(kSmall), 2);
  auto third = store.LoadScene(kSmall);
  EXPECT_TRUE(third->IsDone()) << "a loaded scene completes at once";
  const ObjRef<Scene> scene(first->Result());
  // Three holds were taken, so these two releases leave one, and the scene is still loaded after a
  // frame.
  EXPECT_TRUE(store.Release(kSmall));
  EXPECT_TRUE(store.Release(kSmall));
  engine.Step();
  EXPECT_TRUE(scene && scene->IsLoaded());
  EXPECT_TRUE(store.Release(kSmall));
  // The last release marks the scene unloaded at once, but the object itself lives until the next
  // step. A release with no hold left returns false.
  EXPECT_FALSE(scene->IsLoaded());
  engine.Step();
  EXPECT_FALSE(scene);
  EXPECT_FALSE(store.Release(kSmall));
}

TEST_F(AssetStoreTest, TemplatesStayInactiveOutsideTheWorld) {
  auto load = store.LoadTemplate(kCrate);
  EXPECT_EQ(store.HeldTemplate(kCrate), nullptr);
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  ASSERT_TRUE(load->Succeeded());
  GameObject* crate = store.HeldTemplate(kCrate);
  ASSERT_EQ(crate, load->Result());
  EXPECT_EQ(crate->Name(), "Crate");
  EXPECT_TRUE(crate->ActiveSelf()) << "the template keeps its authored flag for its copies";
  // Its own flag is on, so it must sit beneath an inactive parent. That keeps its hooks from
  // running, while copies placed elsewhere start out active.
  EXPECT_FALSE(crate->ActiveInHierarchy());
  EXPECT_EQ(crate->GetScene(), &engine.PersistentScene());
  engine.Step();
  EXPECT_TRUE(Journal().empty()) << "a template's hooks never run";
  EXPECT_TRUE(engine.LoadedScenes().empty());
}

TEST_F(AssetStoreTest, CopiesOfATemplateAreLiveAndSelfContained) {
  auto load = store.LoadTemplate(kCrate);
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  Scene& level = engine.CreateScene("level");
  GameObject& parent = engine.CreateGameObject("Spawned", &level);
  GameObject& copy = Instantiate(*load->Result(), &parent);
  EXPECT_TRUE(copy.ActiveInHierarchy());
  // The copy's creation hooks run inside Instantiate, as its parent is active, so no step is
  // needed before counting.
  EXPECT_EQ(CountOf("Crate:created"), 1u);
  EXPECT_EQ(CountOf("Lid:created"), 1u);
  // A reference to an object inside the template is redirected to the matching object in the copy,
  // while the template's reference still points to its own child.
  EXPECT_EQ(copy.GetBehaviour<Recorder>()->partner.Get(), copy.Children()[0]);
  EXPECT_EQ(load->Result()->GetBehaviour<Recorder>()->partner.Get(), load->Result()->Children()[0]);
}

TEST_F(AssetStoreTest, TemplateHoldsAreCountedAndTheLastReleaseDestroys) {
  auto first = store.LoadTemplate(kCrate);
  auto shared = store.LoadTemplate(kCrate);
  EXPECT_EQ(first, shared);
  ASSERT_GE(RunUntilDone(engine, *first), 0);
  auto held = store.LoadTemplate(kCrate);
  EXPECT_TRUE(held->Succeeded()) << "a held template completes at once";
  EXPECT_EQ(store.HoldCount(kCrate), 3);
  const ObjRef<GameObject> crate(store.HeldTemplate(kCrate));
  EXPECT_TRUE(store.Release(kCrate));
  // Releasing by object lowers the same count as releasing by reference: 3 holds, then 2, then 1,
  // and the template is still there.
  EXPECT_TRUE(store.ReleaseTemplate(*crate));
  EXPECT_EQ(store.HeldTemplate(kCrate), crate.Get());
  EXPECT_TRUE(store.Release(kCrate));
  // It is no longer held from this moment, though the object goes only with the next frame.
  EXPECT_EQ(store.HeldTemplate(kCrate), nullptr);
  engine.Step();
  EXPECT_FALSE(crate);
  EXPECT_FALSE(store.Release(kCrate));
}

TEST_F(AssetStoreTest, ReleasingATemplateWhileItLoadsStopsTheLoad) {
  store.SetObjectsPerFrame(1);
  const std::size_t before = engine.ObjectCount();
  auto load = store.LoadTemplate(kCrate);
  engine.Step();
  EXPECT_TRUE(store.Release(kCrate));
  EXPECT_TRUE(load->Failed());
  engine.Step();
  // The holder is made by the first template load, after `before` was taken, and is kept when that
  // load is stopped, hence the one extra object.
  EXPECT_EQ(engine.ObjectCount(), before + 1) << "only the empty template holder stays";
  EXPECT_EQ(store.HoldCount(kCrate), 0);
}

TEST_F(AssetStoreTest, TemplateLoadsCanBeAwaited) {
  GameObject* loaded = nullptr;
  bool failed = false;
  // The lambda is a coroutine that reaches its captures through the closure, so the closure has to
  // outlive the task. Calling it as a temporary would leave those captures dangling after the
  // first suspension.
  auto await = [&]() -> Task<> {
    loaded = co_await store.LoadTemplateAsync(kCrate);
    // Awaiting a template that is already held gives the same object but takes another hold, which
    // makes the count of 2 at the end. The failed load below throws its error out of co_await and
    // adds nothing to this count.
    GameObject* again = co_await store.LoadTemplateAsync(kCrate);
    EXPECT_EQ(again, loaded);
    try {
      (void)co_await store.LoadTemplateAsync(TemplateRef("templates/two_roots.json"));
    } catch (const LoadError& error) {
      failed = error.Path() == "objects";
    }
  };
  Task<> task = await();
  for (int frame = 0; frame < 20 && !task.IsDone(); ++frame) engine.Step();
  ASSERT_TRUE(task.IsDone());
  task.Result();
  EXPECT_NE(loaded, nullptr);
  EXPECT_TRUE(failed);
  EXPECT_EQ(store.HoldCount(kCrate), 2);
}

TEST_F(AssetStoreTest, ManyWaitersOfOneLoadAllResume) {
  auto load = store.LoadTemplate(kCrate);
  int resumed = 0;
  // The operation is taken by value, so the coroutine keeps its own share of it while suspended.
  auto wait = [&](std::shared_ptr<TemplateLoad> operation) -> Task<> {
    co_await operation->Wait();
    ++resumed;
  };
  Task<> a = wait(load);
  Task<> b = wait(load);
  ASSERT_GE(RunUntilDone(engine, *load), 0);
  EXPECT_EQ(resumed, 2);
}

// Also when another engine was made after the store's own: the store cleans
// up on its own engine, whichever was made last.
TEST(AssetStoreLifetimeTest, ClosingTheStoreMidLoadLeavesNothingBehind) {
  // No fixture here, as the store has to be closed in the middle of the test, so the echo is
  // switched off and on by hand.
  Log::SetEcho(false);
  for (const bool engineMadeLater : {false, true}) {
    SCOPED_TRACE(engineMadeLater ? "another engine made later" : "one engine");
    Engine engine;
    std::optional<Engine> later;
    if (engineMadeLater) later.emplace();
    const std::size_t before = engine.ObjectCount();
    // Declared outside the inner block so that the operation outlives its store and can be asked
    // how it ended.
    std::shared_ptr<SceneLoad> load;
    {
      AssetStore store(engine, DataRoot());
      store.SetObjectsPerFrame(1);
      load = store.LoadSceneAdditive("scenes/small.json");
      engine.Step();
      engine.Step();
    }
    EXPECT_TRUE(load->Failed());
    // Closing the store ends the load at once, and these frames give the engine time to drop the
    // objects that were already built.
    engine.RunFrames(3);
    EXPECT_EQ(engine.ObjectCount(), before);
  }
  Log::SetEcho(true);
}

TEST(AssetStoreRootTest, DefaultRootIsTheAssetsFolderOfTheSources) {
  EXPECT_EQ(AssetStore::DefaultRoot(), std::filesystem::path(TS_SOURCE_DIR) / "assets");
}

}  // namespace platform::testing
