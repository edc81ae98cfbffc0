/*
 * Builds a whole runtime on a folder of its own and checks both ends of its life. While it lives,
 * a module looked up through the engine must be the very object the runtime hands out. When it
 * ends, game objects must go before the physics world, which a probe behaviour records from its
 * destruction callback into a variable declared outside the runtime's scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

std::filesystem::path FreshFolder(const char* name) {
  // Beside the test binary, where no other build's run of the test empties it.
  const auto folder = std::filesystem::path(TS_TEST_BINARY_DIR) / "data" / name;
  // Leftovers of an earlier run go first; otherwise an old preference file could satisfy a check
  // that this run wrote one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(RuntimeTest, ModulesAreReachableWhileTheRuntimeLives) {
  RuntimeSettings settings;
  settings.userDataFolder = FreshFolder("runtime-modules");
  {
    Runtime runtime(settings);
    const EngineModules& modules = runtime.GetEngine().Modules();
    EXPECT_EQ(PhysicsWorld::Find(runtime.GetEngine()), &runtime.Physics());
    EXPECT_EQ(modules.Find<Tweens>(), &runtime.GetTweens());
    EXPECT_EQ(modules.Find<AssetStore>(), &runtime.Assets());
    EXPECT_EQ(modules.Find<graphs::Graphs>(), &runtime.Graphs());
    EXPECT_EQ(modules.Find<DeveloperConsole>(), &runtime.Console());
    EXPECT_EQ(modules.Find<RemoteConfigService>(), &runtime.RemoteConfig());
    EXPECT_EQ(modules.Find<PreferenceStore>(), runtime.Preferences().get());
    EXPECT_TRUE(runtime.Preferences()->SetInt("probe", 3));
  }
  // The runtime is gone by now, so the preference file must have been written by the end of its
  // teardown at the latest.
  EXPECT_TRUE(std::filesystem::exists(settings.userDataFolder / PreferenceStore::kFileName));
}

// Colliders leave the physics world when destroyed: the objects must go before the world does.
// Records, when its object is destroyed, whether the physics world is still there.
class TeardownProbe final : public Behaviour {
 public:
  std::optional<std::size_t>* collidersAtDestruction = nullptr;

 protected:
  void OnDestroyed() override {
    // A missing world is stored as nullopt, which stays distinct from a world that holds zero
    // colliders.
    const PhysicsWorld* physics = PhysicsWorld::Find(GetGameObject().GetEngine());
    *collidersAtDestruction = physics != nullptr ? std::optional(physics->ColliderCount()) : std::nullopt;
  }
};

TEST(RuntimeTest, ObjectsAreDestroyedBeforeTheModules) {
  RuntimeSettings settings;
  settings.userDataFolder = FreshFolder("runtime-teardown");
  std::optional<std::size_t> collidersAtDestruction;
  {
    Runtime runtime(settings);
    GameObject& ball = runtime.GetEngine().CreateGameObject("ball");
    ball.AddBehaviour<SphereCollider>();
    ball.AddBehaviour<TeardownProbe>().collidersAtDestruction = &collidersAtDestruction;
    runtime.GetEngine().RunFrames(3);
    ASSERT_EQ(runtime.Physics().ColliderCount(), 1u);
  }
  ASSERT_TRUE(collidersAtDestruction.has_value()) << "the ball was destroyed after the physics world";
}

}  // namespace
}  // namespace platform
