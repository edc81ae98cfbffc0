/*
 * Drives an Engine frame by frame and compares what RecordingBehaviour writes to a shared journal
 * with the expected hook order. Creating an active object outside a batch records "created" and
 * "enable" at once, while "started" waits for a Step; an open batch holds the first two back until
 * it closes. Destruction takes effect at the end of a frame, so those tests hold an ObjRef and
 * look at it after a Step. Tests that provoke an error read the engine's ErrorCount and turn the
 * log echo off meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "RecordingBehaviour.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using testing::RecordingBehaviour;

// Keeps the entries whose hook is listed, in journal order, so a test can ignore hooks it doesn't
// care about, such as updates.
std::vector<std::string> Only(const std::vector<std::string>& journal, std::initializer_list<std::string> hooks) {
  std::vector<std::string> kept;
  for (const auto& entry : journal) {
    // Cuts at the first colon, so "a:created" gives "created"; a recorder's name must therefore
    // hold no colon itself. An entry without one is compared whole, because npos + 1 wraps to 0.
    const std::string hook = entry.substr(entry.find(':') + 1);
    if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) kept.push_back(entry);
  }
  return kept;
}

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, which records OnDestroyed as it shuts down
  Engine engine;
  // Initialised from the engine, so it must stay declared after it.
  Scene& scene = engine.CreateScene("Scenes/Test");
};

TEST_F(LifecycleTest, EveryObjectOfABatchIsCreatedBeforeAnyStarts) {
  engine.BeginCreationBatch();
  GameObject& a = engine.CreateGameObject("a", &scene);
  a.AddBehaviour<RecordingBehaviour>(&journal, "a");
  // Passing an object instead of a scene makes b a child of a, so the order is checked across a
  // parent and its child.
  GameObject& b = engine.CreateGameObject("b", a);
  b.AddBehaviour<RecordingBehaviour>(&journal, "b");
  EXPECT_TRUE(journal.empty());
  engine.EndCreationBatch();
  engine.Step();

  // Both "created" entries come before either "started". Hooks recorded by object instead would
  // give a:created, a:started, b:created, b:started.
  EXPECT_EQ(Only(journal, {"created", "started"}),
            (std::vector<std::string>{"a:created", "b:created", "a:started", "b:started"}));
}

TEST_F(LifecycleTest, ABatchGuardLeftByAThrowStillClosesItsBatch) {
  try {
    CreationBatch batch(engine);
    engine.CreateGameObject("a", &scene).AddBehaviour<RecordingBehaviour>(&journal, "a");
    EXPECT_TRUE(journal.empty());
    throw std::runtime_error("the load broke half way");
  } catch (const std::runtime_error&) {
  }
  // The guard's destructor ran during unwinding, before the catch block was entered, so both hooks
  // are in the journal without any Step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enable"})) << "what was made is created at once";
  engine.CreateGameObject("b", &scene).AddBehaviour<RecordingBehaviour>(&journal, "b");
  // With a batch still open, b's hooks would be held back and the last entry would still be a's.
  EXPECT_EQ(journal.back(), "b:enable") << "no batch is left open";
}

TEST_F(LifecycleTest, ABatchGuardClosesOnlyItsOwnBatchAndOnlyOnce) {
  engine.BeginCreationBatch();
  {
    CreationBatch inner(engine);
    engine.CreateGameObject("a", &scene).AddBehaviour<RecordingBehaviour>(&journal, "a");
    inner.Close();
    // The second Close and the guard's destructor must both do nothing. If either ended a batch
    // again, it would be the outer one, and a's hooks would show up before the check below.
    inner.Close();
  }
  EXPECT_TRUE(journal.empty()) << "the outer batch still holds OnCreated back";
  engine.EndCreationBatch();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enable"}));
}

// A destructor that throws while another exception unwinds the stack ends the program through
// std::terminate, so the guard has to hand its failure to the engine's error report instead.
TEST_F(LifecycleTest, AFailedClosingWhileUnwindingIsReportedNotThrown) {
  Log::SetEcho(false);
  const std::int64_t before = engine.ErrorCount();
  try {
    CreationBatch batch(engine);
    engine.EndCreationBatch();  // closed behind the guard's back: its own closing now fails
    throw std::runtime_error("the load broke half way");
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the load broke half way") << "the caller still sees the first error";
  }
  // The echo setting is static and outlasts this fixture, so it is put back for the tests that
  // follow.
  Log::SetEcho(true);
  EXPECT_EQ(engine.ErrorCount(), before + 1);
}

TEST_F(LifecycleTest, StartsOnceAndOnlyWhileActive) {
  GameObject& object = engine.CreateGameObject("o", &scene);
  // Deactivated before the behaviour is added; on an active object outside a batch, adding it
  // would record "created" right away.
  object.SetActive(false);
  object.AddBehaviour<RecordingBehaviour>(&journal, "o");
  engine.RunFrames(3);
  EXPECT_TRUE(journal.empty()) << "an inactive object is neither created nor started";

  object.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"o:created", "o:enable"}));
  engine.RunFrames(3);
  object.SetActive(false);
  object.SetActive(true);
  engine.Step();
  // The second activation repeats "enable" but not "started": activations at two points give two
  // enables, the one deactivation between them gives one disable.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:started"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:disable"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:enable"), 2);
}

TEST_F(LifecycleTest, DisabledBehaviourWaitsToStart) {
  GameObject& object = engine.CreateGameObject("o", &scene);
  auto& behaviour = object.AddBehaviour<RecordingBehaviour>(&journal, "o");
  // The behaviour is switched off before the first frame, so its start is still pending and has to
  // wait until it is enabled again.
  behaviour.SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_FALSE(behaviour.HasStarted());
  behaviour.SetEnabled(true);
  engine.Step();
  EXPECT_TRUE(behaviour.HasStarted());
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  GameObject& parent = engine.CreateGameObject("parent", &scene);
  parent.AddBehaviour<RecordingBehaviour>(&journal, "parent");
  GameObject& child = engine.CreateGameObject("child", parent);
  child.AddBehaviour<RecordingBehaviour>(&journal, "child");
  engine.Step();
  ObjRef<GameObject> parentRef(parent);
  ObjRef<GameObject> childRef(child);

  engine.Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the frame ends";
  // Destroying the parent marks the child at once, though both objects stay alive until the Step
  // below ends.
  EXPECT_TRUE(child.IsDestroying());
  engine.Step();

  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(scene.RootObjects().empty());
  EXPECT_EQ(Only(journal, {"destroyed"}), (std::vector<std::string>{"parent:destroyed", "child:destroyed"}));
}

// Destroys the behaviour alone; its object stays, with an empty behaviour list. The journal is
// compared whole, so the frame after Destroy may record "disable" and "destroyed" but no further
// "update".
TEST_F(LifecycleTest, DestroyedInTheFrameStillGetsThatFramesHooks) {
  GameObject& object = engine.CreateGameObject("o", &scene);
  auto& behaviour = object.AddBehaviour<RecordingBehaviour>(&journal, "o");
  engine.Step();
  // Drops the hooks of the first frame, which would otherwise stand before the two expected
  // entries.
  journal.clear();
  ObjRef<RecordingBehaviour> ref(behaviour);
  engine.Destroy(behaviour);
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(object.Behaviours().empty());
  EXPECT_EQ(journal, (std::vector<std::string>{"o:disable", "o:destroyed"}));
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjects) {
  Scene& other = engine.CreateScene("Scenes/Other");
  GameObject& kept = engine.CreateGameObject("kept", &scene);
  GameObject& gone = engine.CreateGameObject("gone", &other);
  ObjRef<GameObject> keptRef(kept);
  ObjRef<GameObject> goneRef(gone);
  ObjRef<Scene> otherRef(other);

  engine.UnloadScene(other);
  // The scene can no longer be found by path right after unloading, while its object and the scene
  // itself are checked as gone after the next Step.
  EXPECT_EQ(engine.FindSceneByPath("Scenes/Other"), nullptr);
  engine.Step();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
  EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, PauseReachesStartedBehavioursAndListeners) {
  GameObject& object = engine.CreateGameObject("o", &scene);
  object.AddBehaviour<RecordingBehaviour>(&journal, "o");
  engine.Step();
  std::vector<bool> heard;
  auto subscription = engine.PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused); });
  engine.SetPaused(true);
  // Repeating the current state must notify nobody: three calls give two changes, so both the
  // journal and the listener hold two entries.
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(Only(journal, {"pause", "resume"}), (std::vector<std::string>{"o:pause", "o:resume"}));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

class Throwing : public Behaviour {
 protected:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

// The throwing behaviour is added first, so the recorder after it proves that the same frame
// carried on. One Step with one throwing update makes an error count of exactly 1.
TEST_F(LifecycleTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
  Log::SetEcho(false);
  GameObject& object = engine.CreateGameObject("o", &scene);
  object.AddBehaviour<Throwing>();
  object.AddBehaviour<RecordingBehaviour>(&journal, "after");
  engine.Step();
  Log::SetEcho(true);
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "after:update"), journal.end());
}

}  // namespace
}  // namespace platform
