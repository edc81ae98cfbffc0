/*
 * Follows the pools that belong to a scene from the start of its load to its unload, reload or
 * failure. Loading a level builds its pools under a root of their own, and unloading it ends that
 * root, the pools and their objects, whether idle or in use. Global pools survive, but take back
 * parentless objects spawned in the level. When several scenes pool the same key, the newest pool
 * serves. The later tests interrupt or delay a build and check that no pool, root or template hold
 * is left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PoolsFixture.h"
#include "platform/core/ObjRef.h"

namespace brevix::pools_test {
namespace {

using ObjectRef = platform::ObjRef<platform::GameObject>;

class ScenePoolsTest : public PoolsFixture {
 protected:
  // The base fixture is complete by the time this initializer runs, so the services can be started
  // here. Each test body thus begins with the start-up wait behind it and no level loaded.
  ScenePoolsTest() : service(StartAndWait()) {}

  BXSplitPoolService& service;
};

TEST_F(ScenePoolsTest, ASceneLoadBuildsItsPoolsUnderItsOwnRootWithItsOwnSizes) {
  // Start-up has already raised the counter, so only the difference says something about the load:
  // two prewarmed objects, two spawn calls.
  const int spawnsBefore = spawnCalls;
  LoadScene(kLevelA);
  EXPECT_TRUE(service.IsInitialized());
  ASSERT_TRUE(service.HasPool(kSplit));
  EXPECT_EQ(service.ScenePoolCount(kLevelA), 1u);
  EXPECT_EQ(service.IdleCount(kSplit), 2) << "the first element for the scene, with its own prewarm";
  EXPECT_EQ(service.MaxIdleCount(kSplit), 4);
  EXPECT_EQ(spawnCalls, spawnsBefore + 2);

  platform::GameObject* root = service.SceneParent(kLevelA);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "~Levels/Level A~");
  EXPECT_EQ(root->Parent(), service.PoolParent());
  EXPECT_EQ(root->GetTransform().LocalPosition(), platform::Vec3(0.0f));

  platform::GameObject* object = SpawnOrFail(kSplit);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Parent(), nullptr);
  ASSERT_TRUE(Pools().Despawn(object));
  EXPECT_EQ(object->Parent(), root) << "a scene pool's idle objects hang under the scene's root";
  // The pool holds its template once, however many objects it has made.
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 1);
}

TEST_F(ScenePoolsTest, TheScenePoolBuildStartsWithTheLoad) {
  // The fixture's own helper would step frames until the load is over; calling the scene service
  // directly leaves the moment before the first frame open to inspection.
  Scenes().LoadScene(kLevelA, false, nullptr);
  EXPECT_FALSE(service.IsInitialized()) << "a build runs from the start of the load";
  StepUntil([&] { return service.IsInitialized(); });
  EXPECT_TRUE(service.HasPool(kSplit));
}

TEST_F(ScenePoolsTest, AnUnloadEndsTheScenesObjectsIdleAndLiveAndItsRoot) {
  LoadScene(kLevelA);
  platform::Scene* level = Scenes().GetScene(kLevelA);
  ASSERT_NE(level, nullptr);
  platform::GameObject* shelf = level->FindRoot("Shelf");
  ASSERT_NE(shelf, nullptr);

  // These references turn false once their object is destroyed, whereas a raw pointer could not be
  // tested afterwards. The four cases from the pool and its root are a loose object, a parented
  // one, an idle one and the root itself.
  const ObjectRef loose(SpawnOrFail(kSplit));
  BXPrefabSpawnSettings onShelf;
  onShelf.Parent = shelf->GetTransform();
  const ObjectRef shelved(SpawnOrFail(kSplit, onShelf));
  const ObjectRef extra(SpawnOrFail(kSplit));
  ASSERT_TRUE(Pools().Despawn(extra.Get()));
  const ObjectRef sceneRoot(service.SceneParent(kLevelA));
  const ObjectRef item(SpawnOrFail(kItem));
  // Item prewarms 3, and the one spawned above came from those, so the total stays at 3.
  const std::size_t globalObjects = 3;

  UnloadScene(kLevelA);
  Steps(1);
  EXPECT_FALSE(loose) << "a live object of the scene's pool goes with the scene";
  EXPECT_FALSE(shelved);
  EXPECT_FALSE(extra);
  EXPECT_FALSE(sceneRoot);
  EXPECT_TRUE(item) << "global pools are not touched";
  EXPECT_EQ(service.SceneParent(kLevelA), nullptr);
  EXPECT_EQ(service.ScenePoolCount(kLevelA), 0u);
  EXPECT_EQ(service.InstanceCount(), globalObjects);
  EXPECT_FALSE(service.HasPool(kSplit)) << "the key had no pool before the scene's";
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 0) << "the pool gave its template back";

  platform::GameObject* none = nullptr;
  // A key without a pool makes the spawn return false.
  EXPECT_FALSE(Pools().Spawn(kSplit, {}, none));
}

TEST_F(ScenePoolsTest, AReloadBuildsFreshPools) {
  LoadScene(kLevelA);
  const ObjectRef before(SpawnOrFail(kSplit));
  Scenes().ReloadScene(kLevelA, nullptr, nullptr);
  StepUntil([&] { return !Scenes().IsLoading(); });
  Steps(1);
  EXPECT_FALSE(before);
  // One of the two prewarmed objects was taken before the reload, so a count of 2 shows a newly
  // filled pool and not the old one carried over.
  EXPECT_EQ(service.IdleCount(kSplit), 2);
  EXPECT_NE(service.SceneParent(kLevelA), nullptr);
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 1);
}

// Global-pool objects spawned without a parent sit in the persistent scene;
// the level they were spawned in hands them back when it goes.
TEST_F(ScenePoolsTest, ObjectsSpawnedWithoutAParentInALevelGoBackToTheirPoolsWhenItUnloadsOrReloads) {
  const ObjectRef beforeAnyLevel(SpawnOrFail(kItem));
  LoadScene(kLevelA);
  // Of the 3 prewarmed items one is already out, so this is 2. The next two spawns bring it to 0,
  // and the unload returns the loose one, giving 1, which is idle minus one.
  const int idle = service.IdleCount(kItem);
  const ObjectRef loose(SpawnOrFail(kItem));
  const ObjectRef parented(SpawnOrFail(kItem));
  ASSERT_TRUE(loose && parented);
  // Hanging it under an object from before the level takes it out of the level's care, even though
  // it was spawned there without a parent.
  parented->SetParent(beforeAnyLevel.Get(), true);

  UnloadScene(kLevelA);
  Steps(1);
  ASSERT_TRUE(loose) << "handed back, not destroyed";
  EXPECT_FALSE(loose->ActiveSelf());
  EXPECT_EQ(loose->Parent(), service.PoolParent());
  EXPECT_EQ(service.IdleCount(kItem), idle - 1) << "the loose one is idle again, the parented one still out";
  EXPECT_TRUE(beforeAnyLevel->ActiveSelf()) << "spawned before the level: not the level's";
  EXPECT_TRUE(parented->ActiveSelf()) << "parented since: its parent decides";

  LoadScene(kLevelA);
  const ObjectRef again(SpawnOrFail(kItem));
  Scenes().ReloadScene(kLevelA, nullptr, nullptr);
  StepUntil([&] { return !Scenes().IsLoading(); });
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->ActiveSelf()) << "a reload hands them back too";
}

TEST_F(ScenePoolsTest, ASceneNoDataListsStillGetsARootUntilItUnloads) {
  LoadScene(kLevelC);
  platform::GameObject* root = service.SceneParent(kLevelC);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "~Levels/Level C~");
  EXPECT_EQ(service.ScenePoolCount(kLevelC), 0u);
  // The raw pointer cannot be used after the unload, so a reference is taken while the root still
  // exists.
  const ObjectRef rootRef(root);
  UnloadScene(kLevelC);
  Steps(1);
  EXPECT_FALSE(rootRef);
}

TEST_F(ScenePoolsTest, TheLastBuiltPoolOfAKeyServesAndTheKeyFallsBackWhenItsSceneGoes) {
  LoadScene(kLevelA);
  // Level A's pool starts with 2 idle and is left with 1, the count that shows up again at the
  // end.
  const ObjectRef fromA(SpawnOrFail(kSplit));
  LoadScene(kLevelB);
  EXPECT_EQ(service.MaxIdleCount(kSplit), 10) << "Level B uses the data's own sizes";
  EXPECT_EQ(service.IdleCount(kSplit), 1);
  // A release goes by key to the pool now serving it, not to the one that made the object. Level
  // B's pool thus grows from 1 idle to 2, and the object will share that level's fate.
  ASSERT_TRUE(Pools().Despawn(fromA.Get()));
  EXPECT_EQ(fromA->Parent(), service.SceneParent(kLevelB)) << "it joins the key's current pool";
  EXPECT_EQ(service.IdleCount(kSplit), 2);

  UnloadScene(kLevelB);
  Steps(1);
  EXPECT_FALSE(fromA) << "it belonged to Level B's pool by then";
  ASSERT_TRUE(service.HasPool(kSplit));
  EXPECT_EQ(service.MaxIdleCount(kSplit), 4) << "Level A's pool serves again";
  EXPECT_EQ(service.IdleCount(kSplit), 1);
  // Two pools held the template while both levels were loaded; Level A's hold remains.
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 1);
}

TEST_F(ScenePoolsTest, ABuildWaitingForItsTemplateStopsWhenItsSceneUnloads) {
  Scenes().LoadScene(kLevelA, false, nullptr);
  EXPECT_FALSE(service.HasPool(kSplit)) << "the template is still loading";
  // The pool service is told of the unload directly, while the scene is still loading, so that the
  // build is caught waiting for its template.
  service.StartSceneUnload(kLevelA);
  StepUntil([&] { return !Scenes().IsLoading(); });
  // The extra frames give a build that had not really stopped the time to finish and be noticed.
  Steps(3);
  EXPECT_FALSE(service.HasPool(kSplit));
  EXPECT_EQ(service.ScenePoolCount(kLevelA), 0u);
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 0);
  EXPECT_TRUE(service.IsInitialized()) << "the stopped build has ended";
}

// Nothing is started in the constructor, so each test can choose its database or slow the asset
// store down first.
class ScenePoolsBeforeStartUpTest : public PoolsFixture {};

TEST_F(ScenePoolsBeforeStartUpTest, AFailedSceneLoadEndsWhatWasBuiltForIt) {
  auto database =
      Database({Group("Items", {{kSplit, SplitData("templates/Split.json", 10, 1, {BXPoolSceneData(kBrokenScene)})}})});
  BXSplitPoolService& service = StartAndWait(std::move(database));
  LoadScene(kBrokenScene);
  Steps(3);
  // The scene is not loaded, yet its build began with the load, so the pool, root and template
  // hold must all have been undone.
  EXPECT_FALSE(Scenes().IsLoaded(kBrokenScene));
  EXPECT_FALSE(service.HasPool(kSplit));
  EXPECT_EQ(service.SceneParent(kBrokenScene), nullptr);
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 0);
}

TEST_F(ScenePoolsBeforeStartUpTest, ASceneBuildWaitsForTheGlobalPools) {
  // The limit is set before the start so that it already applies to the global prewarm, which then
  // outlasts the scene load.
  store.SetObjectsPerFrame(1);
  BXSplitPoolService& service = Start();
  LoadScene(kLevelA);
  // This guards the premise: if the global pools were ready by now, the checks below would no
  // longer test the waiting.
  ASSERT_FALSE(service.IsPreInitialized()) << "the test needs a start-up slower than the scene load";
  EXPECT_FALSE(service.HasPool(kSplit)) << "no scene pool before the global ones";
  EXPECT_FALSE(service.IsInitialized());
  StepUntil([&] { return service.IsInitialized(); });
  EXPECT_TRUE(service.IsPreInitialized());
  EXPECT_TRUE(service.HasPool(kSplit));
  // Having waited, the scene pool is still built with Level A's own prewarm of 2.
  EXPECT_EQ(service.IdleCount(kSplit), 2);
}

TEST_F(ScenePoolsBeforeStartUpTest, ABuildStillWaitingWhenItsSceneUnloadsStops) {
  store.SetObjectsPerFrame(1);
  BXSplitPoolService& service = Start();
  LoadScene(kLevelA);
  ASSERT_FALSE(service.IsPreInitialized()) << "the test needs a start-up slower than the scene load";
  // The level goes while its build is still queued behind the global pools. Once those are ready
  // the build must not resume for a scene that has left.
  UnloadScene(kLevelA);
  StepUntil([&] { return service.IsPreInitialized(); });
  Steps(3);
  // An abandoned build must not keep the service counted as busy.
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_FALSE(service.HasPool(kSplit));
  EXPECT_EQ(service.SceneParent(kLevelA), nullptr);
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 0);
}

}  // namespace
}  // namespace brevix::pools_test
