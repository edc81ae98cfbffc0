/*
 * Checks how the pool service starts, how it copes with bad data and outside destruction, and what
 * it leaves when it goes. Start returns while pools are still being built over frames, and
 * StartAndWait returns once that is done. Tests then destroy objects, the pool root, a scene or
 * the whole container behind the service's back. They read the result from the instance and idle
 * counts, the template holds in the store and the persistent scene.
 */
#include <gtest/gtest.h>

#include "PoolsFixture.h"
#include "framework/core/keys/Guid.h"
#include "platform/core/ObjRef.h"

namespace brevix::pools_test {
namespace {

using ObjectRef = platform::ObjRef<platform::GameObject>;

// Nothing is started here, because the tests differ in when they start the service, with which
// database and with which active scene.
class SplitPoolStartupTest : public PoolsFixture {};

TEST_F(SplitPoolStartupTest, BuildsAndPrewarmsTheGlobalPoolsOneEntryAfterAnotherOverFrames) {
  BXSplitPoolService& service = Start();
  EXPECT_FALSE(service.IsPreInitialized()) << "start-up goes on after the injection pass";
  EXPECT_FALSE(service.HasPool(kItem));

  // StepUntil stops on the first frame where the item pool exists, which is the moment to see that
  // its prewarming is done and the next entry is not.
  const int itemFrames = StepUntil([&] { return service.HasPool(kItem); });
  EXPECT_GE(itemFrames, 1);
  EXPECT_EQ(service.IdleCount(kItem), 3) << "prewarmed as the pool was built";
  EXPECT_FALSE(service.HasPool(kPlain)) << "the next entry's template is loaded after the first one's pool";
  EXPECT_FALSE(service.IsPreInitialized());

  StepUntil([&] { return service.IsPreInitialized(); });
  ASSERT_TRUE(service.IsPreInitialized());
  EXPECT_TRUE(service.HasPool(kPlain));
  EXPECT_EQ(service.IdleCount(kPlain), 0);
  EXPECT_FALSE(service.HasPool(kSplit)) << "split data waits for its scenes";
  EXPECT_FALSE(service.IsInitialized()) << "start-up leaves it to the scene builds";
  // Prewarming runs each object through a spawn and a release, so three objects give three calls
  // to both listeners and leave three instances.
  EXPECT_EQ(spawnCalls, 3);
  EXPECT_EQ(failedSpawnCalls, 0);
  EXPECT_EQ(despawnCalls, 3);
  EXPECT_EQ(service.InstanceCount(), 3u);
  // The pool holds its template once, however many objects it made from it.
  EXPECT_EQ(store.HoldCount(kItemTemplate), 1);
  EXPECT_EQ(store.HoldCount(kSplitTemplate), 0);
}

TEST_F(SplitPoolStartupTest, ThePoolRootOutlivesTheBootSceneThatWasActiveAtStart) {
  platform::Scene& boot = engine.CreateScene("scenes/Boot.json");
  // The boot scene must be active before the service starts: a root left in that scene would be
  // unloaded with it, along with the idle objects below it.
  engine.SetActiveScene(boot);
  BXSplitPoolService& service = StartAndWait();
  platform::GameObject* root = service.PoolParent();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "~BX-POOL-PARENT~");
  EXPECT_EQ(root->GetScene(), &engine.PersistentScene());
  EXPECT_EQ(root->Parent(), nullptr);

  engine.UnloadScene(boot);
  Steps(2);
  ASSERT_EQ(service.PoolParent(), root);
  EXPECT_EQ(service.IdleCount(kItem), 3);
  std::vector<ObjectRef> spawned;
  for (int i = 0; i < 3; ++i) spawned.emplace_back(SpawnOrFail(kItem));
  for (const ObjectRef& object : spawned) {
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsDestroying());
    EXPECT_TRUE(object->ActiveSelf());
  }
  // Three spawns with the count still at three mean that the prewarmed objects survived the unload
  // and were used.
  EXPECT_EQ(service.InstanceCount(), 3u) << "the prewarmed objects, not new ones";
}

TEST_F(SplitPoolStartupTest, AnIdleObjectDestroyedElsewhereIsForgottenAndNeverHandedOut) {
  BXSplitPoolService& service = StartAndWait();
  const ObjectRef destroyed(SpawnOrFail(kItem));
  // The last object released is the first to be taken, so destroying this one puts the dead object
  // exactly where the next spawn would look.
  ASSERT_TRUE(Pools().Despawn(destroyed.Get()));
  engine.Destroy(*destroyed);
  Steps(1);
  ASSERT_FALSE(destroyed);
  EXPECT_EQ(service.InstanceCount(), 2u);
  EXPECT_EQ(service.ResetHookOwnerCount(), 2u);

  // Two idle objects are left of the three, so the third spawn has to make a new one and the count
  // goes from two back to three.
  for (int i = 0; i < 3; ++i) {
    const ObjectRef object(SpawnOrFail(kItem));
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsDestroying());
  }
  EXPECT_EQ(service.InstanceCount(), 3u) << "two idle ones and a new one";
}

TEST_F(SplitPoolStartupTest, APoolRootDestroyedElsewhereIsMadeAgain) {
  BXSplitPoolService& service = StartAndWait();
  const ObjectRef oldRoot(service.PoolParent());
  // The prewarmed objects are children of the root and are destroyed with it, so the service must
  // forget them as well as the root.
  engine.Destroy(*oldRoot);
  Steps(1);
  EXPECT_EQ(service.InstanceCount(), 0u) << "the idle objects went with their root";

  platform::GameObject* object = SpawnOrFail(kItem);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(Pools().Despawn(object));
  // The root is read after a spawn and a despawn, so the test does not fix which of the two makes
  // the new one.
  platform::GameObject* root = service.PoolParent();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(object->Parent(), root);
  EXPECT_EQ(root->GetScene(), &engine.PersistentScene());
  EXPECT_EQ(service.IdleCount(kItem), 1);
}

TEST_F(SplitPoolStartupTest, BadEntriesAreSkippedAndStartUpStillEnds) {
  const BXPrefab noData(NewGuidText(), "Bad/No Data");
  const BXPrefab emptyKey(NewGuidText(), "Bad/Empty Key");
  const BXPrefab zeroMax(NewGuidText(), "Bad/Zero Max");
  const BXPrefab brokenFile(NewGuidText(), "Bad/Broken File");
  const BXPrefab missingFile(NewGuidText(), "Bad/Missing File");
  // The bad group comes first, so the item pool can exist at the end only if start-up went on past
  // every bad entry. The second argument of PrefabData is the maximum size, zero in one entry.
  auto database = Database({
      Group("Bad", {{noData, nullptr},
                    {emptyKey, PrefabData("", 10, 1)},
                    {zeroMax, PrefabData("templates/Plain.json", 0, 1)},
                    {brokenFile, PrefabData("templates/Broken.json", 10, 1)},
                    {missingFile, PrefabData("templates/Missing.json", 10, 1)}}),
      Group("Items", {{kItem, PrefabData("templates/Item.json", 10, 1)}}),
  });
  BXSplitPoolService& service = StartAndWait(std::move(database));
  EXPECT_TRUE(service.HasPool(kItem));
  for (const BXPrefab* key : {&noData, &emptyKey, &zeroMax, &brokenFile, &missingFile}) {
    EXPECT_FALSE(service.HasPool(*key)) << key->Name();
  }
  // This is a lower bound: the entries with no data or an empty template key are not required to
  // report anything.
  EXPECT_GE(errors, 3) << "max size, broken and missing files are reported";
  EXPECT_EQ(store.HoldCount(kPlainTemplate), 0) << "a pool not built holds no template";
  EXPECT_EQ(store.HoldCount(platform::TemplateRef("templates/Broken.json")), 0);

  platform::GameObject* none = reinterpret_cast<platform::GameObject*>(1);
  EXPECT_FALSE(Pools().Spawn(zeroMax, {}, none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(SplitPoolStartupTest, AServiceGoneMidStartUpLeavesNothingBehind) {
  Start();
  // One step leaves start-up under way when the container goes. The five steps that follow give
  // unfinished work time to end, and it must not leave a hold or a root behind.
  Steps(1);
  container.reset();
  Steps(5);
  EXPECT_EQ(store.HoldCount(kItemTemplate), 0);
  EXPECT_EQ(store.HoldCount(kPlainTemplate), 0);
  EXPECT_EQ(engine.PersistentScene().FindRoot("~BX-POOL-PARENT~"), nullptr);
}

TEST_F(SplitPoolStartupTest, AServiceGoneTakesItsObjectsAndHoldsWithIt) {
  StartAndWait();
  // This object is in use and not idle under the root, so it shows that the service also destroys
  // what it has handed out.
  platform::GameObject* live = SpawnOrFail(kItem);
  const ObjectRef liveRef(live);
  container.reset();
  Steps(1);
  EXPECT_FALSE(liveRef);
  EXPECT_EQ(store.HoldCount(kItemTemplate), 0);
  EXPECT_EQ(engine.PersistentScene().FindRoot("~BX-POOL-PARENT~"), nullptr);
}

}  // namespace
}  // namespace brevix::pools_test
